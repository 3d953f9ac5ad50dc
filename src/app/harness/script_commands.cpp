/*
 * Turns script text into typed commands, a line at a time. A line loses its comment, is split into
 * words, and its first word picks a reader from a table; that reader checks the word count and
 * converts the rest. Readers report trouble by throwing Malformed, which ParseScriptLine catches
 * and hands back as text, so callers see a result and not that exception. ParseScript runs the
 * same path over a whole script and stops at the first bad line. Words are views into the caller's
 * text until a command copies what it keeps.
 */
#include "app/harness/script_commands.hpp"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "app/program/command_line.hpp"
#include "app/harness/decimal_text.hpp"

namespace script {
namespace {

using engine::input::Key;

// A line cut into words; `rest` is the text after the first word, for file names with spaces.
struct Words {
    // Views into the text given to Split, which must outlive them.
    std::vector<std::string_view> list;
    std::string_view rest;
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// A '#' at the start of a line or after a blank starts a comment.
std::string_view WithoutComment(std::string_view text) {
    // A '#' inside a word is kept: "shot#1.png" stays whole, while "shot #1.png" is cut to "shot
    // ".
    for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '#' && (k == 0 || IsSpace(text[k - 1]))) return text.substr(0, k);
    }
    return text;
}

// For "screenshot my shot.png" the list is "screenshot", "my", "shot.png" and rest is "my
// shot.png".
Words Split(std::string_view text) {
    Words words;
    size_t k = 0;
    while (k < text.size()) {
        while (k < text.size() && IsSpace(text[k])) ++k;
        const size_t start = k;
        while (k < text.size() && !IsSpace(text[k])) ++k;
        if (k > start) {
            // One word already listed means this is the second, so the rest of the line starts
            // here.
            if (words.list.size() == 1) words.rest = Trim(text.substr(start));
            words.list.push_back(text.substr(start, k - start));
        }
    }
    return words;
}

// Succeeds only when the text is a finite number that fits T. On failure out may already have been
// written, so callers must not use it then.
template <typename T>
bool ReadNumber(std::string_view text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        double value = 0.0;
        if (!ParseDecimal(text, value)) return false;
        out = static_cast<T>(value);
        // Tested after the cast, because a finite double such as 1e39 is too large for a float.
        return std::isfinite(out);
    } else {
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, out);
        // The whole text must be used up: "3x" stops at the x and is refused, as are an empty
        // text, a leading '+' and a number too large for T.
        return ec == std::errc() && ptr == end;
    }
}

// Thrown by the readers below with what is wrong with the line.
struct Malformed {
    std::string message;
};

// What a command's words turn into; throws Malformed.
class LineReader {
public:
    explicit LineReader(const Words& words) : words_(words) {}

    // Needs at least one word; ParseScriptLine returns early on an empty list.
    std::string_view Verb() const { return words_.list[0]; }
    // The verb isn't counted, so Count and Word speak of the arguments alone: in "wait 2", Count()
    // is 1 and Word(0) is "2".
    size_t Count() const { return words_.list.size() - 1; }
    // Not range checked, so a reader must test Count before it asks for a word.
    std::string_view Word(size_t k) const { return words_.list[k + 1]; }
    std::string_view Rest() const { return words_.rest; }

    void ExpectCount(size_t n, const char* usage) const {
        if (Count() != n) throw Malformed{usage};
    }
    double Seconds(size_t k) const {
        double s = 0.0;
        if (!ReadNumber(Word(k), s) || s < 0.0) throw Malformed{Bad("a number of seconds (0 or more)", Word(k))};
        return s;
    }
    float Number(size_t k, const char* what) const {
        float v = 0.0f;
        if (!ReadNumber(Word(k), v)) throw Malformed{Bad(what, Word(k))};
        return v;
    }
    // Rooms and seats are both numbered 0 to 5, so one range check serves for both.
    int Index(size_t k, const char* what) const {
        int v = 0;
        if (!ReadNumber(Word(k), v) || v < 0 || v > 5) throw Malformed{Bad(what, Word(k))};
        return v;
    }
    // Cuts at the first comma: "3,-2" gives i = 3 and y = -2. "3,4,5" fails because "4,5" is not
    // one whole number, and "3, 4" arrives as two words and already fails the word count.
    GameDefine::Location Hole(size_t k) const {
        const std::string_view text = Word(k);
        const size_t comma = text.find(',');
        GameDefine::Location at;
        if (comma == std::string_view::npos || !ReadNumber(text.substr(0, comma), at.i) ||
            !ReadNumber(text.substr(comma + 1), at.y)) {
            throw Malformed{Bad("a hole as I,Y (two whole numbers, no space)", text)};
        }
        return at;
    }

    static std::string Bad(const char* wanted, std::string_view got) {
        return std::string("expected ") + wanted + ", got '" + std::string(got) + "'";
    }

private:
    // Held by reference, so the Words must outlive the reader.
    const Words& words_;
};

std::string JoinWords(const LineReader& r) {
    std::string text;
    for (size_t k = 0; k < r.Count(); ++k) text += (k ? "," : "") + std::string(r.Word(k));
    return text;
}

Action ReadSeats(const LineReader& r) {
    // Six words, apart or joined by commas as on the command line.
    const std::string joined = r.Count() == 1 ? std::string(r.Word(0)) : JoinWords(r);
    const auto codes = ParseSeatWords(joined);
    // Seat words that can't be read and a table with nobody at it get separate messages, so the
    // script's writer knows which to mend.
    if (!codes) throw Malformed{"seats needs six seat words (human, ai, strong, weak, none)"};
    if (!AnySeatTaken(*codes)) throw Malformed{"seats needs at least one occupied seat"};
    return SeatsCommand{*codes};
}

// The words ball, hole and room are tried first; anything else is taken as the X of a screen
// point. "tap foo 3" is therefore reported as a bad x.
Action ReadTap(const LineReader& r) {
    constexpr const char* usage = "tap needs X Y, ball I,Y, hole I,Y, room R board or room R corner S";
    if (r.Count() == 0) throw Malformed{usage};
    const std::string_view what = r.Word(0);
    if (what == "ball" || what == "hole") {
        r.ExpectCount(2, usage);
        if (what == "ball") return TapBallCommand{r.Hole(1)};
        return TapHoleCommand{r.Hole(1)};
    }
    if (what == "room") {
        // Count is tested before Word(2), which would otherwise read past the end of a short line.
        if (r.Count() == 3 && r.Word(2) == "board") return TapRoomCommand{r.Index(1, "a room number 0-5"), std::nullopt};
        if (r.Count() == 4 && r.Word(2) == "corner") {
            return TapRoomCommand{r.Index(1, "a room number 0-5"), r.Index(3, "a seat number 0-5")};
        }
        throw Malformed{usage};
    }
    r.ExpectCount(2, usage);
    return TapPointCommand{{r.Number(0, "a screen x in pixels"), r.Number(1, "a screen y in pixels")}};
}

constexpr const char* kKeyNames =
    "a key name: Escape, Space, Return, Tab, Backspace, Left, Right, Up, Down or a letter A-Z, "
    "after Ctrl+ or Shift+ if held with one";

std::optional<Key> KeyNamed(std::string_view name) {
    static const std::map<std::string_view, Key> named{
        {"Escape", Key::Escape}, {"Space", Key::Space}, {"Return", Key::Return},
        {"Tab", Key::Tab},       {"Backspace", Key::Backspace}, {"Left", Key::Left},
        {"Right", Key::Right},   {"Up", Key::Up},        {"Down", Key::Down}};
    // Names match exactly, case included, so "escape" and "a" are not keys.
    if (auto it = named.find(name); it != named.end()) return it->second;
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        // Counts on the Key values for A to Z being consecutive: 'C' is Key::A plus 2.
        return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'A'));
    }
    return std::nullopt;
}

Action ReadKey(const LineReader& r) {
    r.ExpectCount(1, "key needs one key name (Escape, Space, Return, Tab, Backspace, arrows, A-Z)");
    std::string_view name = r.Word(0);
    KeyCommand command;
    static const std::map<std::string_view, Key> modifiers{{"Ctrl+", Key::LeftControl}, {"Shift+", Key::LeftShift}};
    for (const auto& [prefix, modifier] : modifiers) {
        // substr stops at the end of a short name, so "Up" is compared whole with "Ctrl+" and
        // simply differs.
        if (name.substr(0, prefix.size()) == prefix) {
            command.modifier = modifier;
            name.remove_prefix(prefix.size());
            // One modifier at most is taken off. "Ctrl+Shift+Z" leaves "Shift+Z", which KeyNamed
            // does not know, so the line is refused.
            break;
        }
    }
    const std::optional<Key> key = KeyNamed(name);
    if (!key) throw Malformed{LineReader::Bad(kKeyNames, r.Word(0))};
    command.key = *key;
    return command;
}

Action ReadCommand(const LineReader& r) {
    using Reader = std::function<Action(const LineReader&)>;
    // A new verb needs an entry here, and its reader must check its own word count.
    static const std::map<std::string_view, Reader> verbs{
        {"seats", ReadSeats},
        {"wait",
         [](const LineReader& r) -> Action {
             r.ExpectCount(1, "wait needs SECONDS");
             return WaitCommand{r.Seconds(0)};
         }},
        {"tap", ReadTap},
        {"press",
         [](const LineReader& r) -> Action {
             r.ExpectCount(1, "press needs one button NAME");
             return PressCommand{std::string(r.Word(0))};
         }},
        {"key", ReadKey},
        {"drag",
         [](const LineReader& r) -> Action {
             r.ExpectCount(5, "drag needs X1 Y1 X2 Y2 SECONDS");
             return DragCommand{{r.Number(0, "x1"), r.Number(1, "y1")}, {r.Number(2, "x2"), r.Number(3, "y2")},
                                r.Seconds(4)};
         }},
        {"pinch",
         [](const LineReader& r) -> Action {
             r.ExpectCount(2, "pinch needs SCALE SECONDS");
             const float scale = r.Number(0, "a scale above 0");
             // A scale of 0 would bring both fingers to one point, and a negative one would make
             // them cross over.
             if (scale <= 0.0f) throw Malformed{LineReader::Bad("a scale above 0", r.Word(0))};
             return PinchCommand{scale, r.Seconds(1)};
         }},
        {"twist",
         [](const LineReader& r) -> Action {
             r.ExpectCount(2, "twist needs DEGREES SECONDS");
             return TwistCommand{r.Number(0, "an angle in degrees"), r.Seconds(1)};
         }},
        {"screenshot",
         [](const LineReader& r) -> Action {
             if (r.Count() == 0) throw Malformed{"screenshot needs a FILE"};
             // Takes the rest of the line and not Word(0), so a file name may contain spaces.
             return ScreenshotCommand{std::string(r.Rest())};
         }},
        {"state",
         [](const LineReader& r) -> Action {
             r.ExpectCount(0, "state takes nothing after it");
             return StateCommand{};
         }},
        {"quit",
         [](const LineReader& r) -> Action {
             r.ExpectCount(0, "quit takes nothing after it");
             return QuitCommand{};
         }},
    };
    const auto verb = verbs.find(r.Verb());
    if (verb == verbs.end()) throw Malformed{"unknown command '" + std::string(r.Verb()) + "'"};
    return verb->second(r);
}

}  // namespace

// A result with neither command nor error means a blank or comment line. Commands own their
// strings, so the result may outlive the text.
LineResult ParseScriptLine(std::string_view text, int lineNumber) {
    const Words words = Split(WithoutComment(text));
    LineResult result;
    if (words.list.empty()) return result;
    try {
        // The words stay in a local variable because LineReader refers to them while the command
        // is read.
        result.command = Command{lineNumber, ReadCommand(LineReader(words))};
    } catch (const Malformed& malformed) {
        result.error = malformed.message;
    }
    return result;
}

ParsedScript ParseScript(std::string_view text) {
    ParsedScript script;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // On a last line without a break, end is npos and substr takes all that is left.
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Blank and comment lines are counted too, so the number matches the line in the script
        // file.
        LineResult result = ParseScriptLine(line, ++lineNumber);
        if (!result.error.empty()) {
            script.errorLine = lineNumber;
            script.error = std::move(result.error);
            // A script with a bad line yields no commands, so the good lines before it aren't run
            // either.
            script.commands.clear();
            return script;
        }
        if (result.command) script.commands.push_back(std::move(*result.command));
    }
    return script;
}

}  // namespace script
