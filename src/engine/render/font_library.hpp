#pragma once
// Font assets by name. Each name lists font families in order of preference;
// a family that is not installed is skipped (one log line names what is used
// instead), so text always has some face. Built-in names:
//   "English-SDF"   Noto Sans, then Noto Sans CJK SC for Chinese characters
//   "ChineseT-SDF"  Noto Sans CJK TC, then the SC face
//   "ChineseS-SDF"  Noto Sans CJK SC, then the TC face
// each with a "-Bold" twin ("English-SDF-Bold", ...), and DejaVu Sans last.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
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

    // Adds the characters of `utf8` (for instance every text of the localisation
    // table) to what fonts built from now on hold.
    void AddCharacters(std::string_view utf8);
    // Adds or replaces a named definition; a font already built under that name is dropped.
    void Define(const std::string& name, FontDefinition definition);

    // Keeps built fonts in `folder` and reads them from there when nothing they are built
    // from has changed.
    void SetCacheFolder(std::filesystem::path folder) { cache_.emplace(std::move(folder)); }
    // Reads fonts from `folder` first, as this program stored them when it was built: where no
    // face files are installed (a browser), the atlases are shipped instead of the faces.
    void SetBuiltFolder(std::filesystem::path folder) { built_.emplace(std::move(folder)); }
    // Fonts built when the program was built and installed with it, read when the cache misses
    // and their key matches (the same faces and characters), so a first start reads instead of
    // building; faces that differ from the build machine's miss here and are built as usual.
    void SetSeedFolder(std::filesystem::path folder) { seed_.emplace(std::move(folder)); }

    // The named font, built (or read from the cache folder) on first request; nullptr for an unknown name or when
    // no face of it can be opened.
    std::shared_ptr<SdfFont> Load(const std::string& name);

    // The faces a definition resolves to, in order (display-free; used by Load).
    std::vector<FontFace> Resolve(const std::string& name, const FontDefinition& definition) const;

private:
    std::u32string characters_;
    std::map<std::string, FontDefinition, std::less<>> definitions_;
    std::map<std::string, std::shared_ptr<SdfFont>, std::less<>> loaded_;
    SdfFontOptions options_;
    std::optional<SdfFontCache> cache_;
    std::optional<SdfFontCache> built_;
    std::optional<SdfFontCache> seed_;
};

}  // namespace engine::render
