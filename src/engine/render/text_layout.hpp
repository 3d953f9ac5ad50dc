#pragma once
// Text as a mesh: one quad per glyph in the local XY plane, facing -z, in local
// units where `fontSize` is one em. "\n" starts a new line.
#include <string_view>

#include "engine/render/color.hpp"
#include "engine/render/mesh_data.hpp"
#include "engine/render/sdf_font.hpp"

namespace engine::render {

enum class TextAlign { Left, Center, Right };   // where each line sits against x = 0
enum class TextAnchor { Top, Middle, Bottom, Baseline };  // where the block sits against y = 0

struct TextOptions {
    float fontSize = 1.0f;
    TextAlign align = TextAlign::Left;
    TextAnchor anchor = TextAnchor::Top;
    float lineSpacing = 1.0f;        // times the font's line height
    float characterSpacing = 0.0f;   // extra ems between characters
    Color color{1.0f};               // vertex colour of every glyph
};

struct TextMetrics {
    float width = 0.0f;   // the widest line
    float height = 0.0f;  // from the first line's ascender to the last line's descender
    int lines = 0;
};

TextMetrics MeasureText(const SdfFont& font, std::string_view utf8, const TextOptions& options);
MeshData BuildTextMesh(const SdfFont& font, std::string_view utf8, const TextOptions& options);

}  // namespace engine::render
