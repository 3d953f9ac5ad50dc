/*
 * Paints the board's pictures pixel by pixel, builds its slab mesh and puts both into the scene.
 * MakeBoardLook gathers meshes and materials in a BoardLook, handing the painters BoardImage and
 * ShadowImage to the render system's picture store, so that system must exist first.
 * CreateBoardModel then hangs objects on a finished look and shares its meshes and materials
 * rather than copying them. Slab, shadow and wood picture all take their size from the same
 * kMargin, which keeps the painted lines in register with the geometry.
 */
#include "content/board_art.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "content/board_geometry.hpp"
#include "content/palette.hpp"
#include "engine/render/mesh_builders.hpp"
#include "engine/render/parallel_rows.hpp"
#include "engine/render/procedural.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/runtime/renderable.hpp"

namespace content::board_art {
namespace {

using engine::render::Color;
using engine::render::Image;
using engine::render::Polygon2;

constexpr int kShadowPictureSize = 256;

// Half the side of the square the top's picture covers (the outline's square bounds).
float PictureHalfSide() { return board_geometry::kTipDistance + kMargin; }

// The board point under the centre of pixel (x, y) of a picture covering `halfSide` either way.
glm::vec2 PixelPoint(int x, int y, int size, float halfSide) {
    // The half pixel samples centres, so the picture is symmetric: with size 256, x = 0 gives
    // -0.996 of halfSide and x = 255 gives +0.996.
    const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
    const float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(size);  // row 0 is the top
    return (glm::vec2(u, v) * 2.0f - 1.0f) * halfSide;
}

float Luma(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Distance from `p` to the outline, negative inside.
float SignedDistance(const Polygon2& outline, glm::vec2 p) {
    // Takes the smallest distance to any edge, then the sign from an even-odd crossing count.
    // Starting j at the last corner includes the closing edge. Neighbouring corners must differ,
    // since the squared edge length is a divisor.
    float nearest = std::numeric_limits<float>::max();
    bool inside = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const glm::vec2 a = outline[j], b = outline[i];
        const glm::vec2 ab = b - a;
        // Clamping keeps the nearest point on the edge itself: for an edge from (0,0) to (4,0) and
        // p = (6,0), t falls from 1.5 to 1 and the distance is 2, not 0.
        const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        nearest = std::min(nearest, glm::length(p - (a + ab * t)));
        // A level edge fails the first test, so the division never meets a zero height. The strict
        // comparison on both ends counts a corner shared by two edges consistently.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * ab.x) inside = !inside;
    }
    return inside ? -nearest : nearest;
}

// A wood stain in the seat's colour: the grain's light and dark stay, the hue turns.
Color Stain(const Color& wood, int seat) {
    const Color tint = palette::Desaturated(palette::Seat(seat), 0.6f);
    // Brightness follows the grain: luma 0.2 scales the tint by 0.70, luma 0.6 by 1.0.
    const Color stained = tint * (0.55f + 0.75f * Luma(wood));
    return glm::mix(wood, stained, 0.5f);
}

Image ShadowImage(int size, float halfSide, const Polygon2& outline) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = SignedDistance(outline, PixelPoint(x, y, size, halfSide));
            // Full 0.6 deeper than 1.2 inside the outline, about 0.39 on it, and nothing from 1.8
            // outside.
            const float alpha = 0.6f * (1.0f - glm::smoothstep(-1.2f, 1.8f, d));
            image.At(x, y) = engine::render::ToRgba8(Color(0.0f, 0.02f, 0.05f, alpha));
        }
    }
    return image;
}

}  // namespace

Image BoardImage(int size) {
    engine::render::WoodStyle style;
    style.light = palette::WoodLight();
    style.dark = palette::WoodDark();
    style.bands = 9.0f;
    style.waviness = 0.7f;
    style.fibre = 0.1f;
    Image image = engine::render::WoodImage(size, size, style);
    const float halfSide = PictureHalfSide();
    const float pixel = 2.0f * halfSide / static_cast<float>(size);
    std::array<board_geometry::CornerField, palette::kSeatCount> fields;
    for (int seat = 0; seat < palette::kSeatCount; ++seat) fields[static_cast<std::size_t>(seat)] = board_geometry::CornerFieldOf(seat);
    // Each call reads the shared fields and writes its own row only, so rows do not depend on one
    // another's order.
    engine::render::ForEachRow(size, size, [&](int y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p = PixelPoint(x, y, size, halfSide);
            Color color = engine::render::ToColor(image.At(x, y));
            for (int seat = 0; seat < palette::kSeatCount; ++seat) {
                const float beyond = fields[static_cast<std::size_t>(seat)].Beyond(p);
                // Skips points well on the hexagon's side. The groove reaches 0.03 + 1.5 pixels
                // from the line, so this cutoff loses nothing while a pixel is under about 0.11
                // units.
                if (beyond < -0.2f) continue;
                // The stain ends softly on the line, where a thin dark groove parts it from the hexagon.
                color = glm::mix(color, Stain(color, seat), glm::smoothstep(-pixel, pixel, beyond));
                const float groove = 1.0f - glm::smoothstep(0.03f, 0.03f + 1.5f * pixel, std::abs(beyond));
                // At full groove the colour drops to 0.2 + 0.8 * 0.55 = 0.64 of itself.
                color = glm::mix(color, color * 0.55f, groove * 0.8f);
            }
            // Stain and groove scale alpha along with the colour, so it is set back to opaque.
            color.a = 1.0f;
            image.At(x, y) = engine::render::ToRgba8(color);
        }
    });
    return image;
}

BoardLook MakeBoardLook(int textureSize) {
    const Polygon2 outline = board_geometry::BoardOutline(kMargin);
    BoardLook look;
    engine::render::SlabShape shape;
    shape.thickness = kThickness;
    shape.bevelWidth = 0.38f;
    shape.bevelDepth = 0.28f;
    shape.bevelSegments = 5;
    look.slab = std::make_shared<engine::render::Mesh>(engine::render::ExtrudedOutlineMesh(outline, shape));

    look.wood = std::make_shared<engine::render::Material>();
    auto& pictures = engine::RenderSystem::Get().pictures();
    // The key carries the size, which keeps pictures of different sizes apart; it does not carry
    // the colours or the outline.
    look.wood->texture = pictures.TextureWhenShown("board-" + std::to_string(textureSize), glm::ivec2(textureSize),
                                                   [textureSize] { return BoardImage(textureSize); });
    look.wood->specular = Color(0.28f, 0.26f, 0.22f, 1.0f);
    look.wood->shininess = 36.0f;
    look.wood->reflectivity = 0.12f;

    // The shadow fades out past the outline, so its picture needs a border. Quad and painter must
    // use this same half side, or the shadow's scale would no longer match the slab.
    const float shadowHalf = PictureHalfSide() * 1.25f;
    look.shadow = std::make_shared<engine::render::Mesh>(engine::render::QuadMesh(glm::vec2(2.0f * shadowHalf)));
    look.shadowMaterial = std::make_shared<engine::render::Material>();
    look.shadowMaterial->shading = engine::render::Shading::Unlit;
    look.shadowMaterial->blend = engine::render::BlendMode::AlphaBlend;
    // The painter holds its own copies of the outline and half side, so it does not rely on this
    // function's locals when it runs.
    look.shadowMaterial->texture = pictures.TextureWhenShown(
        "board-shadow-" + std::to_string(kShadowPictureSize), glm::ivec2(kShadowPictureSize),
        [shadowHalf, outline] { return ShadowImage(kShadowPictureSize, shadowHalf, outline); });
    return look;
}

engine::GameObject* CreateBoardModel(const BoardLook& look, engine::Transform* parent) {
    engine::GameObject* model = engine::GameObject::Create("Board Model", parent);
    model->transform().SetLocalPosition({0.0f, 0.0f, kSurfaceZ});
    model->AddComponent<engine::MeshRenderer>(look.slab, look.wood);

    // The shadow falls on an imagined table a little below the slab, away from the light.
    engine::GameObject* shadow = engine::GameObject::Create("Board Shadow", &model->transform());
    // As a child of the model, the shadow keeps this offset wherever the model is moved.
    shadow->transform().SetLocalPosition({0.35f, -0.45f, kThickness + 0.6f});
    shadow->AddComponent<engine::MeshRenderer>(look.shadow, look.shadowMaterial);
    return model;
}

}  // namespace content::board_art
