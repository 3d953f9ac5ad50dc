/*
 * Lays out UTF-8 text as one textured quad per visible glyph. SplitLines decodes the text and sums
 * line widths in ems, Measure scales them to the font size, and BuildTextMesh places the glyphs
 * from the anchor and alignment. MeasureText shares the first two steps, so its figures match the
 * mesh's layout.
 */
#include "engine/render/text_layout.hpp"

#include <algorithm>
#include <vector>

#include "engine/render/utf8.hpp"

namespace engine::render {
namespace {

struct Line {
    std::u32string text;
    float width = 0.0f;  // ems
};

// The reference points into the font, so the font must outlive its use.
const Glyph& GlyphFor(const SdfFont& font, char32_t codepoint) {
    if (codepoint == U'\t') codepoint = U' ';
    const Glyph* glyph = font.Find(codepoint);
    return glyph ? *glyph : font.Replacement();
}

// There is at least one line, even for empty text, and a closing newline adds an empty one.
// Dropping '\r' makes "\r\n" a single break.
std::vector<Line> SplitLines(const SdfFont& font, std::string_view utf8, const TextOptions& options) {
    std::vector<Line> lines(1);
    for (char32_t c : DecodeUtf8(utf8)) {
        if (c == U'\r') continue;
        if (c == U'\n') {
            lines.emplace_back();
            continue;
        }
        Line& line = lines.back();
        // Spacing counts only between characters: three advances of 0.5 with 0.1 spacing make 1.7.
        if (!line.text.empty()) line.width += options.characterSpacing;
        line.width += GlyphFor(font, c).advance;
        line.text.push_back(c);
    }
    return lines;
}

// The y of the first baseline, so the block sits on y = 0 as the anchor says.
float FirstBaseline(const SdfFont& font, const TextMetrics& metrics, const TextOptions& options) {
    // With ascender 0.8, descender -0.2 and size 1, a single line is 1 high; its baseline is at
    // -0.8 for Top, -0.3 for Middle and 0.2 for Bottom.
    const float ascender = font.Ascender() * options.fontSize;
    switch (options.anchor) {
        case TextAnchor::Top: return -ascender;
        case TextAnchor::Middle: return metrics.height * 0.5f - ascender;
        case TextAnchor::Bottom: return metrics.height - ascender;
        case TextAnchor::Baseline: return 0.0f;
    }
    return 0.0f;
}

float LineStart(float width, TextAlign align) {
    switch (align) {
        case TextAlign::Left: return 0.0f;
        case TextAlign::Center: return -width * 0.5f;
        case TextAlign::Right: return -width;
    }
    return 0.0f;
}

TextMetrics Measure(const SdfFont& font, const std::vector<Line>& lines, const TextOptions& options) {
    TextMetrics metrics;
    metrics.lines = static_cast<int>(lines.size());
    for (const Line& line : lines) metrics.width = std::max(metrics.width, line.width * options.fontSize);
    const float lineAdvance = font.LineHeight() * options.lineSpacing * options.fontSize;
    metrics.height = static_cast<float>(metrics.lines - 1) * lineAdvance +
                     (font.Ascender() - font.Descender()) * options.fontSize;
    return metrics;
}

}  // namespace

TextMetrics MeasureText(const SdfFont& font, std::string_view utf8, const TextOptions& options) {
    return Measure(font, SplitLines(font, utf8, options), options);
}

MeshData BuildTextMesh(const SdfFont& font, std::string_view utf8, const TextOptions& options) {
    const std::vector<Line> lines = SplitLines(font, utf8, options);
    const TextMetrics metrics = Measure(font, lines, options);
    const float size = options.fontSize;
    const float lineAdvance = font.LineHeight() * options.lineSpacing * size;
    const glm::vec3 front(0.0f, 0.0f, -1.0f);
    MeshData mesh;
    float baseline = FirstBaseline(font, metrics, options);
    for (const Line& line : lines) {
        float pen = LineStart(line.width * size, options.align);
        for (char32_t c : line.text) {
            const Glyph& glyph = GlyphFor(font, c);
            // A glyph without width, such as a space, adds no quad but still moves the pen.
            if (glyph.quadMax.x > glyph.quadMin.x) {
                const glm::vec2 lo = glm::vec2(pen, baseline) + glyph.quadMin * size;
                const glm::vec2 hi = glm::vec2(pen, baseline) + glyph.quadMax * size;
                // Corners run lower left, upper left, upper right, lower right; uvMin belongs to
                // the lower left one.
                const auto a = mesh.AddVertex({lo.x, lo.y, 0.0f}, front, glyph.uvMin);
                const auto b = mesh.AddVertex({lo.x, hi.y, 0.0f}, front, {glyph.uvMin.x, glyph.uvMax.y});
                const auto c2 = mesh.AddVertex({hi.x, hi.y, 0.0f}, front, glyph.uvMax);
                const auto d = mesh.AddVertex({hi.x, lo.y, 0.0f}, front, {glyph.uvMax.x, glyph.uvMin.y});
                mesh.AddQuad(a, b, c2, d);
            }
            // This also adds spacing after the last character, which shifts nothing since the pen
            // starts afresh on each line.
            pen += (glyph.advance + options.characterSpacing) * size;
        }
        // y points up, so later lines have smaller baselines.
        baseline -= lineAdvance;
    }
    mesh.Fill(options.color);
    return mesh;
}

}  // namespace engine::render
