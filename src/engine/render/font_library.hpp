#pragma once
// Font assets by name. Each name lists font families in order of preference;
// a family that is not installed is skipped (one log line names what is used
// instead), so text always has some face. Built-in names:
//   "English-SDF"   Noto Sans, then Noto Sans CJK SC for Chinese characters
//   "ChineseT-SDF"  Noto Sans CJK TC, then the SC face
//   "ChineseS-SDF"  Noto Sans CJK SC, then the TC face
// each with a "-Bold" twin ("English-SDF-Bold", ...), and DejaVu Sans last.
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sdf_font.hpp"
#include "engine/render/sdf_font_cache.hpp"

namespace engine::render {

struct FontSource {
    std::string family;        // found through fontconfig
    std::string fallbackPath;  // searched for the family when fontconfig does not know it
    bool bold = false;
};

struct FontDefinition {
    std::vector<FontSource> sources;  // in order of preference
};

class FontLibrary {
public:
    FontLibrary();
    FontLibrary(FontLibrary&&) = default;
    FontLibrary& operator=(FontLibrary&&) = default;

    // Adds the characters of `utf8` (for instance every text of the localisation
    // table) to what fonts built from now on hold.
    void AddCharacters(std::string_view utf8);
    // Adds or replaces a named definition; a font already built under that name is dropped.
    void Define(const std::string& name, FontDefinition definition);

    // Keeps built fonts in `folder` and reads them from there when nothing they are built
    // from has changed.
    void SetCacheFolder(std::filesystem::path folder) {
        sources_.cache.emplace(std::move(folder));
        Changed();
    }
    // Reads fonts from `folder` first, as this program stored them when it was built: where no
    // face files are installed (a browser), the atlases are shipped instead of the faces.
    void SetBuiltFolder(std::filesystem::path folder) {
        sources_.built.emplace(std::move(folder));
        Changed();
    }
    // Fonts built when the program was built and installed with it, read when the cache misses
    // and their key matches (the same faces and characters), so a first start reads instead of
    // building; faces that differ from the build machine's miss here and are built as usual.
    void SetSeedFolder(std::filesystem::path folder) {
        sources_.seed.emplace(std::move(folder));
        Changed();
    }

    // The named font, built (or read from the cache folder) on first request; nullptr for an unknown name or when
    // no face of it can be opened.
    std::shared_ptr<SdfFont> Load(const std::string& name);

    // Starts reading the fonts `names` (those the first screen draws) that are stored (in the
    // folders above) on a thread of its own, so that the reading overlaps other work of the
    // start, such as opening the window; other fonts are read when first asked for. The next
    // Load waits for it and keeps what it read, and the faces it resolved, when the library has
    // not changed since (no new character, definition or folder); fonts that must be built are
    // built by Load as ever. A library dropped first waits for the reading. Where no thread can
    // be had (a browser page) it does nothing.
    void StartReadingStored(std::vector<std::string> names);

    // The faces a definition resolves to, in order (display-free; used by Load).
    static std::vector<FontFace> Resolve(const std::string& name, const FontDefinition& definition);

private:
    using FontMap = std::map<std::string, std::shared_ptr<SdfFont>, std::less<>>;

    // What a font is made from: everything but the fonts already made.
    struct Sources {
        std::set<char32_t> characters;
        std::map<std::string, FontDefinition, std::less<>> definitions;
        SdfFontOptions options;
        std::optional<SdfFontCache> cache;
        std::optional<SdfFontCache> built;
        std::optional<SdfFontCache> seed;

        // The font as stored in the folders, or nullptr; its faces in `faces` when resolved.
        std::shared_ptr<SdfFont> ReadStored(const std::string& name, const FontDefinition& definition,
                                            std::vector<FontFace>& faces) const;
    };
    using FacesMap = std::map<std::string, std::vector<FontFace>, std::less<>>;
    struct ReadAhead {
        std::uint64_t revision = 0;
        FontMap fonts;
        FacesMap unstored;  // the faces of the fonts it found no stored copy of
    };

    // Keeps what a reading started ahead gave, when the sources are still those it read from.
    void TakeReadAhead();
    void Changed() {
        ++revision_;
        unstored_.clear();
    }

    Sources sources_;
    std::uint64_t revision_ = 0;  // counts the changes of sources_
    FontMap loaded_;
    std::future<ReadAhead> readAhead_;
    FacesMap unstored_;  // from the reading ahead taken, so that Load neither reads nor resolves again
};

}  // namespace engine::render
