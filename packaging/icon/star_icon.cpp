#include "star_icon.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "board/board.hpp"
#include "board/board_lattice.hpp"
#include "content/palette.hpp"

namespace icon {
namespace {

using engine::render::Color;
using glm::vec2;
using glm::vec3;

// Board geometry in lattice units (neighbouring holes are 1 apart).
constexpr float kBoardApothem = 4.3f;      // centre to each straight edge of the star
constexpr float kBevel = 0.35f;            // width of the lit rim along the edge
constexpr float kCornerStart = 3.9f;       // past this along a point's axis lies its corner
constexpr float kHoleRadius = 0.27f;
constexpr float kMarbleRadius = 0.45f;
constexpr float kTipRadius = 2.0f * kBoardApothem;  // a hexagram's points lie at twice its apothem
// The tile: a rounded square a little inside the picture, in fractions of its size.
constexpr float kTileInset = 0.03f;
constexpr float kTileCorner = 0.18f;
constexpr int kSamplesPerAxis = 4;

const vec3 kToLight = glm::normalize(vec3(-0.45f, 0.55f, 0.7f));

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Paints `src` (straight alpha) over `dst`.
Color Over(const Color& dst, const Color& src) {
    const float a = src.a + dst.a * (1.0f - src.a);
    if (a <= 0.0f) return Color(0.0f);
    const vec3 rgb = (vec3(src) * src.a + vec3(dst) * dst.a * (1.0f - src.a)) / a;
    return Color(rgb, a);
}

// Signed distance to a six-pointed star with points up and down, negative inside.
float StarDistance(vec2 p, float apothem) {
    const vec2 k1(-0.5f, 0.8660254f);
    const vec2 k2(0.8660254f, -0.5f);
    p = glm::abs(p);
    p -= 2.0f * std::min(glm::dot(k1, p), 0.0f) * k1;
    p -= 2.0f * std::min(glm::dot(k2, p), 0.0f) * k2;
    p -= vec2(std::clamp(p.x, apothem * 0.5773503f, apothem * 1.7320508f), apothem);
    return glm::length(p) * (p.y < 0.0f ? -1.0f : 1.0f);
}

// Signed distance to a rounded square centred on the origin.
float TileDistance(vec2 p, float half, float corner) {
    const vec2 q = glm::abs(p) - vec2(half - corner);
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

struct Marble {
    vec2 centre;
    Color color;
};

struct Scene {
    std::vector<vec2> emptyHoles;
    std::vector<Marble> marbles;
    std::array<Color, 6> cornerTint{};  // by point, counted from the top point clockwise
};

vec2 LatticePosition(const GameDefine::LatticePoint& point) { return {point.x, point.y}; }

// The point of the star (0 top, then clockwise) whose corner holds `p`, or -1 in the middle.
int CornerOf(vec2 p) {
    for (int k = 0; k < 6; ++k) {
        const float angle = glm::radians(90.0f - 60.0f * static_cast<float>(k));
        if (glm::dot(p, vec2(std::cos(angle), std::sin(angle))) > kCornerStart) return k;
    }
    return -1;
}

Scene LayOutBoard() {
    Scene scene;
    const auto points = GameDefine::BoardLattice::CreationOrder();
    const auto positionOf = [&points](const GameDefine::Location& location) {
        for (const auto& point : points) {
            if (point.location.isSameLocationTo(location)) return LatticePosition(point);
        }
        return vec2(0.0f);
    };
    std::vector<bool> occupied(points.size(), false);
    for (int seat = 0; seat < GameDefine::Board::seatCount; ++seat) {
        const Color color = content::palette::Seat(seat);
        vec2 middle(0.0f);
        for (const auto& location : GameDefine::Board::basefixedArea[static_cast<std::size_t>(seat)]) {
            const vec2 at = positionOf(location);
            scene.marbles.push_back({at, color});
            middle += at;
        }
        const int corner = CornerOf(middle / static_cast<float>(GameDefine::Board::areaSize));
        if (corner >= 0) scene.cornerTint[static_cast<std::size_t>(corner)] = content::palette::Desaturated(color, 0.45f);
    }
    for (const auto& point : points) {
        if (CornerOf(LatticePosition(point)) < 0) scene.emptyHoles.push_back(LatticePosition(point));
    }
    return scene;
}

Color Background(vec2 tileP, float tileHalf) {
    const float t = std::clamp(glm::length(tileP) / (tileHalf * 1.35f), 0.0f, 1.0f);
    return glm::mix(content::palette::BackgroundCentre(), content::palette::BackgroundEdge(), t);
}

Color Wood(vec2 p) {
    const float grain = std::sin((p.x * 1.3f + 0.7f * std::sin(p.y * 0.8f) + 0.2f * std::sin(p.x * 4.0f + p.y * 2.0f)) * 5.0f);
    return glm::mix(content::palette::WoodDark(), content::palette::WoodLight(), 0.62f + 0.28f * grain);
}

// The board's surface at `p` (inside the star): wood, tinted corners, a lit bevel.
Color BoardSurface(const Scene& scene, vec2 p, float distance) {
    Color c = Wood(p);
    if (const int corner = CornerOf(p); corner >= 0) {
        c = glm::mix(c, scene.cornerTint[static_cast<std::size_t>(corner)], 0.55f);
    }
    if (distance > -kBevel) {
        const float e = 0.01f;
        const vec2 gradient(StarDistance(p + vec2(e, 0.0f), kBoardApothem) - StarDistance(p - vec2(e, 0.0f), kBoardApothem),
                            StarDistance(p + vec2(0.0f, e), kBoardApothem) - StarDistance(p - vec2(0.0f, e), kBoardApothem));
        const vec2 outward = glm::length(gradient) > 0.0f ? glm::normalize(gradient) : vec2(0.0f);
        const float facing = glm::dot(outward, vec2(kToLight));  // the rim turned towards the light is lit
        const float weight = Smooth(-kBevel, 0.0f, distance);
        c = Color(glm::clamp(vec3(c) * (1.0f + 0.55f * facing * weight), 0.0f, 1.0f), 1.0f);
    }
    return c;
}

// A dark recess with a light lip, or nothing when `p` is not at a hole.
Color Hole(vec2 offset) {
    const float d = glm::length(offset);
    if (d > kHoleRadius * 1.35f) return Color(0.0f);
    if (d > kHoleRadius) return Color(1.0f, 0.95f, 0.85f, 0.35f * (1.0f - Smooth(kHoleRadius, kHoleRadius * 1.35f, d)));
    const float depth = d / kHoleRadius;  // darker at the far wall
    return Color(vec3(0.16f, 0.09f, 0.05f) * (0.6f + 0.6f * depth), 1.0f);
}

// A glossy ball seen from above, lit from the upper left, or nothing outside it.
Color MarbleAt(const Marble& marble, vec2 p) {
    const vec2 d = (p - marble.centre) / kMarbleRadius;
    const float r2 = glm::dot(d, d);
    if (r2 >= 1.0f) return Color(0.0f);
    const vec3 normal(d.x, d.y, std::sqrt(1.0f - r2));
    const float diffuse = std::max(glm::dot(normal, kToLight), 0.0f);
    const vec3 half = glm::normalize(kToLight + vec3(0.0f, 0.0f, 1.0f));
    const float specular = std::pow(std::max(glm::dot(normal, half), 0.0f), 60.0f);
    const float rim = std::pow(1.0f - normal.z, 3.0f);
    vec3 rgb = vec3(marble.color) * (0.3f + 0.8f * diffuse) + vec3(0.9f * specular) + vec3(0.25f * rim);
    return Color(glm::clamp(rgb, 0.0f, 1.0f), 1.0f);
}

// The soft shadow a marble casts on the board, down and to the right of it.
float MarbleShadow(const Marble& marble, vec2 p) {
    const float d = glm::length(p - marble.centre - vec2(0.09f, -0.12f));
    return 0.45f * (1.0f - Smooth(kMarbleRadius * 0.7f, kMarbleRadius * 1.25f, d));
}

// One sample of the picture; `tileP` is in pixels from the centre, `p` in lattice units.
Color Sample(const Scene& scene, vec2 tileP, float tileHalf, float tileCorner, vec2 p) {
    if (TileDistance(tileP, tileHalf, tileCorner) > 0.0f) return Color(0.0f);
    Color c = Background(tileP, tileHalf);

    // The board's drop shadow, then the board.
    const float shadowDistance = StarDistance(p - vec2(0.15f, -0.3f), kBoardApothem);
    c = Over(c, Color(0.0f, 0.0f, 0.0f, 0.45f * (1.0f - Smooth(-0.3f, 0.5f, shadowDistance))));
    const float distance = StarDistance(p, kBoardApothem);
    if (distance > 0.0f) return c;
    c = BoardSurface(scene, p, distance);

    for (const vec2& hole : scene.emptyHoles) c = Over(c, Hole(p - hole));
    float shadow = 0.0f;
    for (const Marble& marble : scene.marbles) shadow = std::max(shadow, MarbleShadow(marble, p));
    c = Over(c, Color(0.0f, 0.0f, 0.0f, shadow));
    for (const Marble& marble : scene.marbles) {
        if (const Color m = MarbleAt(marble, p); m.a > 0.0f) return m;
    }
    return c;
}

}  // namespace

engine::render::Image PaintStarIcon(int size) {
    const Scene scene = LayOutBoard();
    const float s = static_cast<float>(size);
    const float tileHalf = s * (0.5f - kTileInset);
    const float tileCorner = s * kTileCorner;
    // The star's points reach close to the tile's edge.
    const float pixelsPerUnit = tileHalf * 0.95f / (kTipRadius + 0.2f);

    engine::render::Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Color sum(0.0f);
            for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
                for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
                    const vec2 pixel(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamplesPerAxis,
                                     static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamplesPerAxis);
                    const vec2 tileP(pixel.x - s * 0.5f, s * 0.5f - pixel.y);  // y up
                    const Color c = Sample(scene, tileP, tileHalf, tileCorner, tileP / pixelsPerUnit);
                    sum += Color(vec3(c) * c.a, c.a);  // average with premultiplied colour
                }
            }
            sum /= static_cast<float>(kSamplesPerAxis * kSamplesPerAxis);
            const Color straight = sum.a > 0.0f ? Color(vec3(sum) / sum.a, sum.a) : Color(0.0f);
            image.At(x, y) = engine::render::ToRgba8(straight);
        }
    }
    return image;
}

}  // namespace icon
