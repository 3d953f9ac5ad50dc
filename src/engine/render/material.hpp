#pragma once
// How a surface looks: plain data read by the renderer at each draw.
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/color.hpp"
#include "engine/render/sdf_font.hpp"
#include "engine/render/texture.hpp"

namespace engine::render {

enum class Shading {
    Lit,      // directional light, ambient, specular, rim and reflection terms
    Unlit,    // colour x texture x vertex colour (UI, glows, trails)
    SdfText,  // glyphs of `font`, with optional outline and shadow
};

enum class BlendMode {
    Opaque,
    AlphaBlend,  // drawn after opaque items, farthest first
    Additive,    // like AlphaBlend, adding light (glows)
};

enum class CullMode { Back, Front, None };

struct TextStyle {
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;           // ems around each glyph's edge
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};  // alpha 0: no shadow
    glm::vec2 shadowOffset{0.04f, -0.04f};     // ems, +y up
    float softness = 0.0f;               // extra edge blur, ems
};

struct Material {
    Shading shading = Shading::Lit;
    Color color{1.0f};                       // multiplies texture and vertex colour; alpha too
    std::shared_ptr<Texture> texture;        // none: white
    glm::vec4 textureTransform{1.0f, 1.0f, 0.0f, 0.0f};  // uv * xy + zw
    bool vertexColor = false;                // multiply by the mesh's vertex colours

    // Lit terms.
    Color specular{0.25f, 0.25f, 0.25f, 1.0f};
    float shininess = 32.0f;                 // Blinn-Phong exponent
    Color emissive{0.0f, 0.0f, 0.0f, 1.0f};  // added after lighting (unlit too)
    Color rim{0.0f, 0.0f, 0.0f, 1.0f};       // light along silhouettes
    float rimPower = 3.0f;
    float reflectivity = 0.0f;               // mirror of the ambient sky at grazing angles

    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool depthTest = true;
    bool depthWrite = false;  // for blended materials; opaque ones always write depth

    // SdfText shading.
    std::shared_ptr<const SdfFont> font;
    TextStyle text;

    bool Blended() const { return blend != BlendMode::Opaque; }
};

}  // namespace engine::render
