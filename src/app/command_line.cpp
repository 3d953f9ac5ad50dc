/*
 * Turns the argument words into options through two tables: flags that stand alone, and options
 * that take the next word as their value. Each table entry stores straight into the result, and a
 * valued entry returns false to refuse its word. Parsing stops at the first fault, with the error
 * text set and the options read so far left in place. Whether options make sense together is not
 * checked here. The usage text is separate from the tables, so a new option has to be added to
 * both.
 */
#include "app/command_line.hpp"

#include <charconv>
#include <functional>
#include <map>

namespace {

// The whole text must be the number: "12" passes, while "12x", "+12", " 12" and an empty text
// fail, as does a value too large for T. `out` may have changed even on failure ("12x" leaves 12
// in it), so callers must not rely on it then.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

// Needs exactly six known words, in seat order, with no spaces and in lower case.
// "human,ai,none,none,none,none" gives {0, 1, 4, 4, 4, 4}; anything else gives nullopt.
std::optional<std::array<int, 6>> ParseSeatWords(const std::string& text) {
    // The occupant codes of the settings store.
    static const std::map<std::string, int> codes{{"human", 0}, {"ai", 1}, {"strong", 2}, {"weak", 3}, {"none", 4}};
    std::array<int, 6> seats{};
    size_t start = 0;
    for (int seat = 0; seat < 6; ++seat) {
        const size_t comma = text.find(',', start);
        const bool last = seat == 5;
        // A comma must follow each word but the sixth. Five words fail at seat 4, where the comma
        // is missing, and seven fail at seat 5, where there is one too many.
        if (last != (comma == std::string::npos)) return std::nullopt;
        const auto word = codes.find(text.substr(start, last ? std::string::npos : comma - start));
        if (word == codes.end()) return std::nullopt;
        seats[static_cast<size_t>(seat)] = word->second;
        // After the sixth word `comma` is npos and this wraps to 0, which is never read because
        // the loop ends.
        start = comma + 1;
    }
    return seats;
}

std::string UsageText() {
    return "Usage: sternhalma [options]\n"
           "\n"
           "  --help                 show this text and exit\n"
           "  --version              show the version and exit\n"
           "  --headless             run without a window or sound, in fixed frames\n"
           "  --frames N             run N frames, then quit\n"
           "  --seed N               fix the random source (for replays and tests)\n"
           "  --data-dir DIR         keep the settings store in DIR\n"
           "  --scene NAME           start in scene NAME (MainMenu or GameScene)\n"
           "  --seats W,W,W,W,W,W    seat words for GameScene: human, ai, strong, weak, none\n"
           "  --screenshot FILE      save the screen as PNG after the last frame (needs a window and\n"
           "                         --frames)\n"
           "  --script FILE          run automation commands from FILE (- for standard input);\n"
           "                         a headless run without --frames ends with the script\n"
           "  --capture-tools        put the developer capture keys (s, q, c) on every scene\n"
           "  --simulate             play matches of the computer seats given by --seats headless\n"
           "                         and print their outcome (one seed per match from --seed)\n"
           "  --matches N            matches to simulate (default 1)\n"
           "  --max-turns N          turn limit of a simulated match (default 2000)\n"
           "  --long-jump on|off     long-jump rule for simulated matches\n"
           "  --soak                 play --matches random computer matches headless, checking the\n"
           "                         match's bookkeeping every frame (one seed per match from --seed)\n"
           "  --monkey N             send N frames of random taps, gestures, buttons and Escape to\n"
           "                         the menu and the match headless, with the same checks\n"
           "  --soak-settings        change the stored settings over and over (--frames changes),\n"
           "                         printing \"committed N\" after each (for crash tests)\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    ParseResult result;
    CommandLine& o = result.options;
    using Flag = std::function<void()>;
    using Valued = std::function<bool(const std::string&)>;
    // The lambdas hold references to this call's result, so the tables must be built for each call
    // and cannot be made static.
    const std::map<std::string, Flag> flags{
        {"--help", [&] { o.help = true; }},
        {"--version", [&] { o.version = true; }},
        {"--headless", [&] { o.headless = true; }},
        {"--simulate", [&] { o.simulate = true; }},
        {"--soak", [&] { o.soak = true; }},
        {"--soak-settings", [&] { o.soakSettings = true; }},
        {"--capture-tools", [&] { o.captureTools = true; }},
    };
    // In these entries `&&` guards the store, and the comma expression turns the assignment into
    // true. --frames accepts 0, while --matches, --max-turns and --monkey need at least 1. A
    // repeated option overwrites the earlier value.
    const std::map<std::string, Valued> valued{
        {"--frames", [&](const std::string& v) { int n; return ParseNumber(v, n) && n >= 0 && (o.frames = n, true); }},
        {"--seed", [&](const std::string& v) { uint64_t n; return ParseNumber(v, n) && (o.seed = n, true); }},
        {"--data-dir", [&](const std::string& v) { return !v.empty() && (o.dataDir = v, true); }},
        {"--scene", [&](const std::string& v) { return !v.empty() && (o.scene = v, true); }},
        {"--seats", [&](const std::string& v) { return (o.seats = ParseSeatWords(v)).has_value(); }},
        {"--screenshot", [&](const std::string& v) { return !v.empty() && (o.screenshot = v, true); }},
        {"--script", [&](const std::string& v) { return !v.empty() && (o.script = v, true); }},
        {"--matches", [&](const std::string& v) { return ParseNumber(v, o.matches) && o.matches > 0; }},
        {"--monkey",
         [&](const std::string& v) { int n; return ParseNumber(v, n) && n > 0 && (o.monkeyFrames = n, true); }},
        {"--max-turns", [&](const std::string& v) { return ParseNumber(v, o.maxTurns) && o.maxTurns > 0; }},
        {"--long-jump",
         [&](const std::string& v) {
             if (v != "on" && v != "off") return false;
             // "off" stores a set false, which differs from the option not being given at all.
             o.longJump = v == "on";
             return true;
         }},
    };
    for (size_t k = 0; k < arguments.size(); ++k) {
        const std::string& a = arguments[k];
        if (auto f = flags.find(a); f != flags.end()) {
            f->second();
            continue;
        }
        auto v = valued.find(a);
        if (v == valued.end()) {
            result.error = "unknown option: " + a;
            return result;
        }
        // The next word is taken as the value whatever it looks like, which is what lets "--script
        // -" name standard input.
        if (k + 1 >= arguments.size()) {
            result.error = "option " + a + " needs a value";
            return result;
        }
        // Stepping k here consumes the value, so the loop does not go on to read it as an option.
        // For "--frames 10 --soak" the next word looked up is "--soak".
        if (!v->second(arguments[++k])) {
            result.error = "bad value for " + a + ": " + arguments[k];
            return result;
        }
    }
    return result;
}
