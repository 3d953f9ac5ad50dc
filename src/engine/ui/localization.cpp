/*
 * Holds a string table and answers lookups in the current language. LoadText parses the CSV into
 * local containers and moves them into the members only once the header has passed its checks, so
 * a failed load leaves the old table in place. Get, Find and Characters then read that table,
 * finding a language's column through LanguageIndex. Successful loads and actual language changes
 * raise the revision, which tells readers to fetch their text again.
 */
#include "engine/ui/localization.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/render/utf8.hpp"
#include "engine/ui/csv_table.hpp"

namespace engine {
namespace {

std::string LinePrefix(std::string_view source, int line) {
    return Log::Format(source, ":", line, ": ");
}

// A function-local static is built on first use, so the owner is ready even when another file's
// static initialiser asks for it.
std::unique_ptr<Localization>& SharedOwner() {
    static std::unique_ptr<Localization> owner;
    return owner;
}

}  // namespace

// The initial language is taken unchecked, because no table exists yet; the first successful load
// replaces it if the table lacks it.
Localization::Localization(std::string initialLanguage, LanguageChanged onLanguageChanged)
    : language_(std::move(initialLanguage)), onLanguageChanged_(std::move(onLanguageChanged)) {}

Localization& Localization::Shared() {
    if (!SharedOwner()) SharedOwner() = std::make_unique<Localization>();
    return *SharedOwner();
}

// Destroys the table installed before, so references obtained from Shared() must not be kept
// across this call. After installing null, the next Shared() creates a default table.
void Localization::Install(std::unique_ptr<Localization> localization) {
    SharedOwner() = std::move(localization);
}

bool Localization::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error(Log::Format("localisation: cannot read ", file.string()));
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), file.string());
}

// A bad header fails the whole load, while a bad row only costs a warning and, at worst, that row.
bool Localization::LoadText(std::string_view csv, std::string_view sourceName) {
    CsvTable table = ParseCsv(csv);
    if (!table.ok()) {
        Log::Error(Log::Format("localisation: ", sourceName, ": ", table.error));
        return false;
    }
    // The empty check must come first, since front() on an empty table is undefined. Requiring two
    // fields guarantees at least one language, which the later uses of languages_.front() and
    // texts.front() rely on.
    if (table.rows.empty() || table.rows.front().fields.front() != "KEY" ||
        table.rows.front().fields.size() < 2) {
        Log::Error(Log::Format("localisation: ", sourceName,
                               ": the first row must read KEY followed by the language names"));
        return false;
    }

    std::vector<std::string> languages(table.rows.front().fields.begin() + 1,
                                       table.rows.front().fields.end());
    for (size_t i = 0; i < languages.size(); ++i) {
        // Searches only the names before position i. For "English, French, English" the search at
        // i = 2 stops at position 0 rather than at the end of its range, so the name counts as
        // repeated.
        const bool repeated = std::find(languages.begin(), languages.begin() + i, languages[i]) !=
                              languages.begin() + i;
        if (languages[i].empty() || repeated) {
            Log::Error(Log::Format("localisation: ", sourceName,
                                   ": empty or repeated language name \"", languages[i], "\""));
            return false;
        }
    }

    std::vector<std::string> keyOrder;
    std::map<std::string, Texts, std::less<>> texts;
    for (size_t r = 1; r < table.rows.size(); ++r) {
        CsvRow& row = table.rows[r];
        const std::string where = LinePrefix(sourceName, row.line);
        const std::string key = row.fields.front();
        if (key.empty()) {
            Log::Warning("localisation: " + where + "row without a key skipped");
            continue;
        }
        // The first row with a key wins; later ones are dropped before they can reach keyOrder,
        // which therefore holds no duplicates.
        if (texts.count(key) != 0) {
            Log::Warning("localisation: " + where + "repeated key " + key + " skipped");
            continue;
        }
        if (row.fields.size() != languages.size() + 1) {
            Log::Warning(Log::Format("localisation: ", where, key, " has ", row.fields.size() - 1,
                                     " texts for ", languages.size(), " languages"));
        }
        // Pads short rows with empty texts and cuts surplus ones: with 3 languages, a key with one
        // text grows from 2 fields to 4. Every stored Texts thus has one entry per language, so
        // the lookups can index it with any non-negative LanguageIndex result.
        row.fields.resize(languages.size() + 1);
        for (size_t f = 1; f < row.fields.size(); ++f) {
            // Malformed text is reported but kept; AddCharacters skips the malformed parts when it
            // decodes it.
            if (!render::IsValidUtf8(row.fields[f])) {
                Log::Warning("localisation: " + where + key + " has text that is not UTF-8");
            }
        }
        // The map sorts by key, so the table's own order has to be recorded separately. The key
        // was copied out of the row, and moving the other fields away does not touch it.
        keyOrder.push_back(key);
        texts.emplace(key, Texts(std::make_move_iterator(row.fields.begin() + 1),
                                            std::make_move_iterator(row.fields.end())));
    }

    // Nothing below can reject the table any more. Forgetting the old warnings lets the new table
    // report its own gaps, even for keys that were already reported.
    languages_ = std::move(languages);
    keyOrder_ = std::move(keyOrder);
    texts_ = std::move(texts);
    warned_.clear();
    ++revision_;
    // Must follow the assignment of languages_, which LanguageIndex searches. This fallback does
    // not call the hook, so the owner is not told of a language that nobody selected.
    if (LanguageIndex(language_) < 0) {
        Log::Warning(Log::Format("localisation: ", sourceName, " has no language \"", language_,
                                 "\"; using ", languages_.front()));
        language_ = languages_.front();
    }
    return true;
}

bool Localization::SetLanguage(const std::string& name) {
    if (LanguageIndex(name) < 0) {
        Log::Warning(Log::Format("localisation: unknown language \"", name, "\"; keeping ", language_));
        return false;
    }
    // Selecting the current language again leaves the revision alone, so labels do no needless
    // lookups, but the hook below is still called. It runs last, so a handler that reads this
    // object already sees the new language.
    if (name != language_) {
        language_ = name;
        ++revision_;
    }
    if (onLanguageChanged_) onLanguageChanged_(language_);
    return true;
}

void Localization::SetLanguageChangedHandler(LanguageChanged onLanguageChanged) {
    onLanguageChanged_ = std::move(onLanguageChanged);
}

// Falls back in steps: the current language, then the first language, then the key itself, so a
// gap in the table stays visible on screen.
std::string Localization::Get(std::string_view key) const {
    const auto found = texts_.find(key);
    if (found == texts_.end()) {
        WarnOnce(std::string(key), Log::Format("localisation: missing key ", key));
        return std::string(key);
    }
    const Texts& texts = found->second;
    const int index = LanguageIndex(language_);
    if (index >= 0 && !texts[index].empty()) return texts[index];
    // Joining key and language gives each pair its own warning, separate from the missing-key
    // entry, which uses the key alone.
    WarnOnce(std::string(key) + "\n" + language_,
             Log::Format("localisation: ", key, " has no ", language_, " text"));
    return texts.front().empty() ? std::string(key) : texts.front();
}

// The pointer leads into the table and is valid only until the next successful load or the table's
// destruction. A known key with an empty text gives a pointer to an empty string, not null.
const std::string* Localization::Find(std::string_view key, std::string_view language) const {
    const auto found = texts_.find(key);
    const int index = LanguageIndex(language);
    if (found == texts_.end() || index < 0) return nullptr;
    return &found->second[index];
}

// The set both removes duplicates and sorts by code point. An unknown language gives an empty
// string.
std::u32string Localization::Characters(std::string_view language) const {
    std::set<char32_t> characters;
    const int index = LanguageIndex(language);
    if (index >= 0) AddCharacters(index, characters);
    return std::u32string(characters.begin(), characters.end());
}

std::u32string Localization::Characters() const {
    std::set<char32_t> characters;
    for (int index = 0; index < static_cast<int>(languages_.size()); ++index) {
        AddCharacters(index, characters);
    }
    return std::u32string(characters.begin(), characters.end());
}

// Returns the position in header order, which is also the position in each key's Texts, or -1 for
// a name not in the table.
int Localization::LanguageIndex(std::string_view language) const {
    for (size_t i = 0; i < languages_.size(); ++i) {
        if (languages_[i] == language) return static_cast<int>(i);
    }
    return -1;
}

void Localization::WarnOnce(const std::string& what, const std::string& line) const {
    // insert reports true only the first time a value is added, so repeated lookups of the same
    // gap log once. The set is mutable so that the const Get can use it.
    if (warned_.insert(what).second) Log::Warning(line);
}

// languageIndex must be a valid column; both callers ensure this before calling.
void Localization::AddCharacters(int languageIndex, std::set<char32_t>& into) const {
    for (const auto& [key, texts] : texts_) {
        for (const char32_t c : render::DecodeUtf8(texts[languageIndex], render::Malformed::Skip)) {
            if (c >= 0x20 && c != 0x7F) into.insert(c);
        }
    }
}

}  // namespace engine
