#pragma once
// A signed-distance-field font: the glyphs of chosen code points rendered once
// by FreeType into one atlas, so text stays crisp at any size and in 3D.
// Metrics are in ems (1 = the font size), y up from the baseline.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/font_locator.hpp"
#include "engine/render/texture.hpp"

namespace engine::render {

struct Glyph {
    glm::vec2 quadMin{0.0f}, quadMax{0.0f};  // the glyph's quad around the pen on the baseline, ems
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};      // its place in the atlas
    float advance = 0.0f;                    // pen movement, ems
};

struct SdfFontOptions {
    int pixelSize = 48;  // glyph rendering size in atlas pixels per em
    int spread = 6;      // pixels of distance stored either side of an outline
    int maxAtlasSize = 2048;
};

class SdfFont {
public:
    // Renders `codepoints` (plus ASCII and Latin-1, always included) taking each
    // from the first face in `faces` that has it. Logs and returns nullptr when no
    // face opens. Code points no face has are left out and logged once.
    static std::shared_ptr<SdfFont> Build(std::string name, const std::vector<FontFace>& faces,
                                          const std::u32string& codepoints, const SdfFontOptions& options = {});

    const std::string& Name() const { return name_; }
    // The glyph of a code point, or nullptr when the font lacks it.
    const Glyph* Find(char32_t codepoint) const;
    // What text shows for a missing code point.
    const Glyph& Replacement() const { return replacement_; }
    std::size_t GlyphCount() const { return glyphs_.size(); }

    float Ascender() const { return ascender_; }
    float Descender() const { return descender_; }  // negative: below the baseline
    float LineHeight() const { return lineHeight_; }

    // Change of the stored distance value (0..1) per em: converts outline widths.
    float FieldPerEm() const;
    // Atlas pixels per em: converts offsets to texture coordinates.
    float PixelsPerEm() const { return static_cast<float>(options_.pixelSize); }
    const std::shared_ptr<Texture>& Atlas() const { return atlas_; }

private:
    friend class SdfFontCache;  // stores and restores a built font whole
    SdfFont() = default;
    // The atlas from its distance values, rows from the top.
    void SetAtlas(int width, int height, std::vector<std::uint8_t> field);

    std::string name_;
    SdfFontOptions options_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    Glyph replacement_;
    float ascender_ = 0.8f;
    float descender_ = -0.2f;
    float lineHeight_ = 1.2f;
    std::shared_ptr<Texture> atlas_;
};

}  // namespace engine::render
