/*
 * Reads the build's settings from text, line by line, into a BuildSettings. Load hands the file's
 * content to Parse, which runs a SettingsParser; this looks each key up in the Fields table,
 * checks the value's form there and stores it through the table's accessor. Promotion lines take
 * their own path, since they may repeat. Nothing here throws on a faulty value: it is logged as a
 * warning, its line is dropped, and the setting stays empty, so callers must expect empty strings.
 */
#include "device/backend/build_settings.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/log.hpp"

namespace {

// The result is a view into the given text and lives no longer than it. Dropping \r lets files
// with Windows line ends parse the same way; text of blanks alone gives an empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Fixed ASCII ranges: unlike the C library's character tests they ignore the locale and accept
// negative char values.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLowerHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsWordCharacter(char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }

// Empty text fails, where std::all_of alone would pass it; the form checks below rely on this to
// refuse missing values.
template <typename Predicate>
bool AllOf(std::string_view text, Predicate predicate) {
    return !text.empty() && std::all_of(text.begin(), text.end(), predicate);
}

// Publisher number, slash, unit number; the publisher may carry a prefix of lowercase words
// each followed by a dash, as in "ca-app-pub-0000000000000000/0000000000".
bool IsAdvertUnit(std::string_view value) {
    const auto slash = value.find('/');
    if (slash == std::string_view::npos) return false;
    std::string_view publisher = value.substr(0, slash);
    const auto numberStart = publisher.find_last_not_of("0123456789") + 1;  // 0 when all digits
    // Takes one word and its dash off per turn: "ca-app-pub-" loses "ca-", "app-" and "pub-" and
    // ends empty. An empty word, a digit within a word or a missing last dash fails.
    for (std::string_view prefix = publisher.substr(0, numberStart); !prefix.empty();) {
        const auto dash = prefix.find('-');
        if (dash == std::string_view::npos || !AllOf(prefix.substr(0, dash), [](char c) {
                return c >= 'a' && c <= 'z';
            })) {
            return false;
        }
        prefix.remove_prefix(dash + 1);
    }
    // A second slash would land in the unit part and fail the digit test.
    return AllOf(publisher.substr(numberStart), IsDigit) && AllOf(value.substr(slash + 1), IsDigit);
}

bool IsHex24(std::string_view value) { return value.size() == 24 && AllOf(value, IsLowerHex); }
bool IsHex40(std::string_view value) { return value.size() == 40 && AllOf(value, IsLowerHex); }

// An https address of printable characters without spaces, quotes or angle brackets.
bool IsWebAddress(std::string_view value) {
    constexpr std::string_view scheme = "https://";
    return value.starts_with(scheme) && AllOf(value.substr(scheme.size()), [](char c) {
               // Bytes outside ASCII fail whether char is signed or not: as negative values they
               // are below the space, as positive ones above 0x7F.
               return c > ' ' && c < 0x7F && c != '"' && c != '\'' && c != '<' && c != '>' && c != '\\';
           });
}


bool IsPictureName(std::string_view value) {
    return AllOf(value, [](char c) { return IsWordCharacter(c) || c == '-'; });
}

// A single-valued setting: the form its value must have, that form in words, and where it goes.
struct Field {
    bool (*hasForm)(std::string_view);
    const char* form;
    // Gives the string inside the settings passed in, so one table serves both storing a value and
    // looking for gaps.
    std::string& (*target)(BuildSettings&);
};

// Built on the first call and shared afterwards. std::less<> lets find take a string_view without
// making a string, and the map's order is the order in which ReportGaps lists missing keys.
const std::map<std::string, Field, std::less<>>& Fields() {
    using S = BuildSettings;
    static const std::map<std::string, Field, std::less<>> fields = {
        {"plugin.advertUnit1",
         {IsAdvertUnit, "publisher/unit", [](S& s) -> std::string& { return s.plugin.advertUnit1; }}},
        {"plugin.advertUnit2",
         {IsAdvertUnit, "publisher/unit", [](S& s) -> std::string& { return s.plugin.advertUnit2; }}},
        {"plugin.serviceAppId",
         {IsHex24, "24 lowercase hex digits", [](S& s) -> std::string& { return s.plugin.serviceAppId; }}},
        {"plugin.serviceSignature",
         {IsHex40, "40 lowercase hex digits",
          [](S& s) -> std::string& { return s.plugin.serviceSignature; }}},
        {"developerPage",
         {IsWebAddress, "an https address", [](S& s) -> std::string& { return s.developerPage; }}},
        {"privacyPolicy",
         {IsWebAddress, "an https address", [](S& s) -> std::string& { return s.privacyPolicy; }}},
        {"packageName",
         {IsPackageName, "a package identifier", [](S& s) -> std::string& { return s.packageName; }}},
        {"currentGameName",
         {IsPictureName, "a picture name", [](S& s) -> std::string& { return s.currentGameName; }}},
    };
    return fields;
}

// Good for one text: Parse moves the collected settings out at its end.
class SettingsParser {
public:
    explicit SettingsParser(std::string_view sourceName) : sourceName_(sourceName) {}

    BuildSettings Parse(std::string_view text) {
        int number = 0;
        while (!text.empty()) {
            const auto end = text.find('\n');
            // Blank and comment lines are counted too, so reported numbers match the file. On a
            // last line without a newline, `end` is npos and substr takes the rest.
            ParseLine(++number, Trim(text.substr(0, end)));
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        }
        ReportGaps();
        return std::move(settings_);
    }

private:
    void ParseLine(int number, std::string_view line) {
        if (line.empty() || line.front() == '#') return;
        // Only the first equals sign splits the line, so an address with "?id=1" in it stays
        // whole. A # further along the line is part of the value, not a comment.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) return Report(number, "expected key = value");
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        // Handled before the table and the check for repeated keys, because each such line adds a
        // row.
        if (key == "promotion") return AddPromotion(number, value);
        const auto field = Fields().find(key);
        if (field == Fields().end()) return Report(number, "unknown setting \"" + std::string(key) + "\"");
        if (!seen_.insert(std::string(key)).second) {
            return Report(number, std::string(key) + " is set again; the first value is kept");
        }
        if (!field->second.hasForm(value)) {
            return Report(number, std::string(key) + " must be " + field->second.form);
        }
        field->second.target(settings_) = std::string(value);
    }

    void AddPromotion(int number, std::string_view value) {
        // Without a comma the package stays empty and is refused below; a second comma ends up in
        // the package and fails its form.
        const auto comma = value.find(',');
        const std::string_view picture = Trim(value.substr(0, comma));
        const std::string_view package =
            comma == std::string_view::npos ? std::string_view() : Trim(value.substr(comma + 1));
        if (!IsPictureName(picture) || !IsPackageName(package)) {
            return Report(number, "promotion must be \"picture, package identifier\"");
        }
        settings_.promotion.push_back({std::string(picture), std::string(package)});
    }

    // Runs after the last line, so it also names settings whose lines were refused. It only warns;
    // the settings are returned as they are.
    void ReportGaps() {
        std::string missing;
        for (const auto& [key, field] : Fields()) {
            if (field.target(settings_).empty()) missing += " " + key;
        }
        if (!missing.empty()) engine::Log::Warning("build settings: " + sourceName_ + " has no" + missing);
        // Rows that show this app's own picture don't count, so a table holding nothing else is
        // reported just like an empty one.
        const bool promotesAnother =
            std::any_of(settings_.promotion.begin(), settings_.promotion.end(),
                        [&](const PromotedApp& app) { return app.picture != settings_.currentGameName; });
        if (!promotesAnother) {
            engine::Log::Warning("build settings: " + sourceName_ + " promotes no app but this one");
        }
    }

    // Returns void so that the parsing methods can report and leave in one statement.
    void Report(int number, const std::string& what) {
        engine::Log::Warning(engine::Log::Format("build settings: ", sourceName_, ":", number, ": ",
                                                 what, "; line skipped"));
    }

    std::string sourceName_;
    BuildSettings settings_;
    std::set<std::string, std::less<>> seen_;
};

}  // namespace

BuildSettings BuildSettings::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // Returns before any parsing, so an unreadable file gives this one error and no list of
        // missing settings.
        engine::Log::Error("build settings: cannot read " + file.string() + "; every setting is empty");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

BuildSettings BuildSettings::Parse(std::string_view text, std::string_view sourceName) {
    return SettingsParser(sourceName).Parse(text);
}

// `words` counts the words already passed. In "com.game" the first turn ends at dot 3, the second
// at the end with words = 1, and 1 + 1 meets the minimum of two; "game" alone gives 1 and fails. A
// leading, doubled or trailing dot makes an empty word, which is refused, as is an empty value.
bool IsPackageName(std::string_view value) {
    int words = 0;
    for (size_t start = 0;; ++words) {
        const size_t dot = std::min(value.find('.', start), value.size());
        const std::string_view word = value.substr(start, dot - start);
        if (word.empty() || !IsLetter(word.front()) || !AllOf(word, IsWordCharacter)) return false;
        if (dot == value.size()) return words + 1 >= 2;
        start = dot + 1;
    }
}
