#pragma once
// String-table localisation: every player-visible text is looked up by key in the current
// language. The table is a CSV file whose header row reads KEY followed by the language names
// ("English", "Chinese-T", "Chinese-S"); each further row is a key and its texts.
//
// The current language survives runs through the owner's hook: every language accepted by
// SetLanguage is passed to `onLanguageChanged`, and the owner hands the stored one back to the
// constructor on the next start.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Localization {
public:
    using LanguageChanged = std::function<void(const std::string& language)>;

    explicit Localization(std::string initialLanguage = "English",
                          LanguageChanged onLanguageChanged = {});

    // The process-wide table that localised labels read; an empty English one until installed.
    static Localization& Shared();
    static void Install(std::unique_ptr<Localization> localization);

    // Replaces the table with the file's; on failure logs why and keeps the table it had.
    bool Load(const std::filesystem::path& file);
    // The same from text in memory; `sourceName` names it in log lines.
    bool LoadText(std::string_view csv, std::string_view sourceName);

    // Languages in header order, and keys in table order.
    const std::vector<std::string>& languages() const { return languages_; }
    const std::vector<std::string>& keys() const { return keyOrder_; }

    // Switches to a language of the table and reports it to the hook. An unknown name logs a
    // warning, keeps the current language and returns false.
    bool SetLanguage(const std::string& name);
    const std::string& language() const { return language_; }
    void SetLanguageChangedHandler(LanguageChanged onLanguageChanged);

    // The key's text in the current language. A key missing from the table gives the key itself;
    // a key without text in this language gives the first language's text. Either logs one
    // warning per key (and language).
    std::string Get(std::string_view key) const;
    // The key's text in a language, or null when there is none; never logs.
    const std::string* Find(std::string_view key, std::string_view language) const;

    // Every distinct character (code point, ascending) of one language's texts, or of all
    // languages; line breaks and other control characters are left out. Fonts build their
    // glyph atlases from these.
    std::u32string Characters(std::string_view language) const;
    std::u32string Characters() const;

    // Grows whenever the table or the language changes, so labels know to look their text up again.
    int revision() const { return revision_; }

private:
    using Texts = std::vector<std::string>;  // one per language, in header order

    int LanguageIndex(std::string_view language) const;
    void WarnOnce(const std::string& what, const std::string& line) const;
    void AddCharacters(int languageIndex, std::set<char32_t>& into) const;

    std::string language_;
    LanguageChanged onLanguageChanged_;
    std::vector<std::string> languages_;
    std::vector<std::string> keyOrder_;
    std::map<std::string, Texts, std::less<>> texts_;
    int revision_ = 0;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
