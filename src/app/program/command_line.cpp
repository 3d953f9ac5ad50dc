/*
 * Turns the argument words into a CommandLine by looking each one up in two tables, one of flags
 * and one of options that take a value. The table entries are callables that write straight into
 * the result being built; those of valued options also return what is wrong, with an empty string
 * for success. The first problem ends the parse and leaves the options set so far in place, so a
 * caller must test the error before it uses them. The usage text is written by hand apart from the
 * tables, so a new option has to be added to both.
 */
#include "app/program/command_line.hpp"

#include <charconv>
#include <functional>
#include <map>
#include <utility>

namespace {

// The occupant code of an empty seat in the settings store.
constexpr int kEmptySeat = 4;

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    // Success needs the whole text to be the number: "30x" stops at the x, so ptr is not end and
    // the result is false, although out already holds 30. Callers therefore parse into a local and
    // copy it only on success. Empty text, leading spaces, a plus sign and values too large for T
    // fail as well.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// An argument as the option's long name and the value attached with "=", if any; the short
// forms -h and -v stand for --help and --version.
std::pair<std::string, std::optional<std::string>> SplitArgument(const std::string& argument) {
    if (argument == "-h") return {"--help", std::nullopt};
    if (argument == "-v") return {"--version", std::nullopt};
    // Only the first "=" splits, so "--script=a=b" gives the value "a=b". "--frames=" gives an
    // empty value, which is not the same as none: the parser then doesn't take the next word.
    const size_t equals = argument.find('=');
    // A word without the two dashes stays whole, "=" included, so that an error message shows it
    // as it was typed.
    if (!argument.starts_with("--") || equals == std::string::npos) return {argument, std::nullopt};
    return {argument.substr(0, equals), argument.substr(equals + 1)};
}

}  // namespace

std::string UsageErrorLine(const std::string& problem) { return "sternhalma: " + problem + "; try --help\n"; }

std::optional<std::array<int, 6>> ParseSeatWords(const std::string& text) {
    // The occupant codes of the settings store.
    static const std::map<std::string, int> codes{{"human", 0}, {"ai", 1}, {"strong", 2}, {"weak", 3}, {"none", kEmptySeat}};
    std::array<int, 6> seats{};
    size_t start = 0;
    for (int seat = 0; seat < 6; ++seat) {
        const size_t comma = text.find(',', start);
        const bool last = seat == 5;
        // The first five words must each be followed by a comma and the sixth must not, so five
        // words fail for want of a comma and seven for having one too many.
        if (last != (comma == std::string::npos)) return std::nullopt;
        // The match is exact: an empty word, a capital letter or a space after a comma ("human,
        // ai") finds no code and refuses the whole list.
        const auto word = codes.find(text.substr(start, last ? std::string::npos : comma - start));
        if (word == codes.end()) return std::nullopt;
        seats[static_cast<size_t>(seat)] = word->second;
        start = comma + 1;
    }
    return seats;
}

bool AnySeatTaken(const std::array<int, 6>& seats) {
    for (int code : seats) {
        if (code != kEmptySeat) return true;
    }
    return false;
}

std::string UsageText() {
    return "Usage: sternhalma [options]\n"
           "\n"
           "An option's value follows it as the next word or after \"=\" (--frames=30).\n"
           "\n"
           "  -h, --help             show this text and exit\n"
           "  -v, --version          show the version and exit\n"
           "  --verbose              also log what the program does ([info] lines)\n"
           "  --headless             run without a window or sound, in fixed frames\n"
           "  --frames N             run N frames, then quit\n"
           "  --seed N               fix the random source (for replays and tests)\n"
           "  --data-dir DIR         keep the settings store, and the fonts built for it, in DIR\n"
           "                         (by default $XDG_DATA_HOME/sternhalma and $XDG_CACHE_HOME/sternhalma)\n"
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
    // Takes an option's value; returns what is wrong with it, or nothing.
    using Valued = std::function<std::string(const std::string&)>;
    // Makes the handler of an option stored as plain text. The handler keeps a reference to the
    // field in result, so it must not outlive this parse. The comma expression stores the value
    // and then yields "", which means success; an empty value leaves the field untouched.
    const auto text = [](std::optional<std::string>& out) -> Valued {
        return [&out](const std::string& v) { return v.empty() ? "it is empty" : (out = v, ""); };
    };
    // The generic out lets one helper fill both plain int fields and optional ones. least is the
    // smallest value accepted: 0 for --frames, so a run of no frames is allowed, but 1 for
    // --matches.
    const auto count = [](auto& out, int least) -> Valued {
        return [&out, least](const std::string& v) -> std::string {
            int n = 0;
            if (!ParseNumber(v, n) || n < least) return "a whole number of at least " + std::to_string(least) + " is needed";
            out = n;
            return "";
        };
    };
    const std::map<std::string, Flag> flags{
        {"--help", [&] { o.help = true; }},
        {"--version", [&] { o.version = true; }},
        {"--headless", [&] { o.headless = true; }},
        {"--simulate", [&] { o.simulate = true; }},
        {"--soak", [&] { o.soak = true; }},
        {"--soak-settings", [&] { o.soakSettings = true; }},
        {"--capture-tools", [&] { o.captureTools = true; }},
        {"--verbose", [&] { o.verbose = true; }},
    };
    const std::map<std::string, Valued> valued{
        {"--frames", count(o.frames, 0)},
        {"--seed",
         [&](const std::string& v) -> std::string {
             uint64_t n = 0;
             // Parsing as unsigned refuses a minus sign, so "-1" is an error and does not wrap
             // round to a huge seed.
             return ParseNumber(v, n) ? (o.seed = n, "") : "a whole number of 0 or more is needed";
         }},
        {"--data-dir", text(o.dataDir)},
        {"--scene", text(o.scene)},
        {"--seats",
         [&](const std::string& v) -> std::string {
             // Stored before it is judged: a list of six "none" words parses, so seats is set even
             // though the next check reports an error.
             o.seats = ParseSeatWords(v);
             if (!o.seats) return "six comma-separated words of human, ai, strong, weak and none are needed";
             return AnySeatTaken(*o.seats) ? "" : "at least one seat must be taken";
         }},
        {"--screenshot", text(o.screenshot)},
        {"--script", text(o.script)},
        {"--matches", count(o.matches, 1)},
        {"--monkey", count(o.monkeyFrames, 1)},
        {"--max-turns", count(o.maxTurns, 1)},
        {"--long-jump",
         [&](const std::string& v) -> std::string {
             if (v != "on" && v != "off") return "on or off is needed";
             o.longJump = v == "on";
             return "";
         }},
    };
    // Options are applied from left to right, so when a valued option is repeated the later value
    // replaces the earlier one.
    for (size_t k = 0; k < arguments.size(); ++k) {
        const auto [name, attached] = SplitArgument(arguments[k]);
        if (auto f = flags.find(name); f != flags.end()) {
            // "--headless=off" is refused here; without this check the value would be dropped and
            // the flag switched on.
            if (attached) {
                result.error = "option " + name + " takes no value";
                return result;
            }
            f->second();
            continue;
        }
        auto v = valued.find(name);
        if (v == valued.end()) {
            result.error = (name.starts_with("-") ? "unknown option: " : "unexpected argument: ") + name;
            return result;
        }
        // An option that is the last word has nothing after it to take, and this test keeps the
        // read of the next word within the vector.
        if (!attached && k + 1 >= arguments.size()) {
            result.error = "option " + name + " needs a value";
            return result;
        }
        // The increment also steps the loop past the value, so it isn't parsed as an option. The
        // next word is taken whatever it looks like: "--scene --headless" asks for a scene called
        // "--headless".
        const std::string value = attached ? *attached : arguments[++k];
        if (const std::string problem = v->second(value); !problem.empty()) {
            result.error = "bad value for " + name + ": " + value + " (" + problem + ")";
            return result;
        }
    }
    return result;
}
