/*
 * Draws icons from signed distances: negative inside a shape, zero on its edge, positive outside.
 * Small functions give the distance to circles, strokes, boxes and polygons, and Shape combines
 * them per icon in a square from -1 to 1 with y up. IconDistance returns the nearer of an icon's
 * two parts, and IconImage samples Shape at each pixel centre and turns distance into smooth-edged
 * alpha.
 */
#include "engine/ui/icons.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include <glm/geometric.hpp>

namespace engine::ui {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kFillAlpha = 0.45f;

// Distances of the two parts of an icon: the solid shape and a lighter fill.
struct IconShape {
    // The huge default means the part is absent: it never wins a minimum against a real part and
    // gives zero coverage.
    float solid = 1e9f;
    float fill = 1e9f;
};

float Circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    const glm::vec2 pa = p - a, ba = b - a;
    // h is the nearest point's place along the segment, and clamping it to the ends makes them
    // round. The ends must differ, or this divides by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - halfWidth;
}

float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float rounding = 0.0f) {
    // The box is shrunk by the rounding here and grown again by the final subtraction, so `half`
    // remains the outer half size. The rounding should not exceed the smaller half side.
    const glm::vec2 q = glm::abs(p - centre) - half + rounding;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - rounding;
}

// Exact distance to a closed polygon (any winding).
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    // Squared distances are compared throughout, which leaves a single square root for the end.
    // The list must not be empty, and neighbouring points must differ.
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // Each edge that crosses the horizontal line through p on one side of it flips the sign.
        // An odd number of flips means p is inside.
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

glm::vec2 OnCircle(glm::vec2 centre, float radius, float degrees) {
    const float a = degrees * kPi / 180.0f;
    return centre + radius * glm::vec2(std::cos(a), std::sin(a));
}

// A stroke along a circle from `fromDegrees` anticlockwise to `toDegrees`, with round ends.
float Arc(glm::vec2 p, glm::vec2 centre, float radius, float fromDegrees, float toDegrees, float halfWidth) {
    const glm::vec2 q = p - centre;
    // atan2 gives -180 to 180, so the angle is raised by full turns until it reaches fromDegrees.
    // For an arc from 32 to 160, a point at -170 becomes 190, lies beyond the end and is measured
    // to the round caps instead.
    float angle = std::atan2(q.y, q.x) * 180.0f / kPi;
    while (angle < fromDegrees) angle += 360.0f;
    if (angle <= toDegrees) return std::abs(glm::length(q) - radius) - halfWidth;
    return std::min(glm::length(p - OnCircle(centre, radius, fromDegrees)),
                    glm::length(p - OnCircle(centre, radius, toDegrees))) -
           halfWidth;
}

// The minimum joins shapes. Outside them the distance is exact when the parts' are; inside
// overlaps it is only a bound, which is enough for drawing edges.
float Union(std::initializer_list<float> parts) { return std::min(parts); }
// Negating the cut swaps its inside and outside, so the maximum keeps what lies in the shape but
// not in the cut.
float Subtract(float shape, float cut) { return std::max(shape, -cut); }

std::vector<glm::vec2> StarPoints(int points, float outer, float inner) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float radius = i % 2 == 0 ? outer : inner;
        // Starts at the top and alternates outer and inner corners. Five points give ten corners,
        // 36 degrees apart.
        v.push_back(OnCircle({0.0f, 0.0f}, radius, 90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(points)));
    }
    return v;
}

// An arrowhead whose tip lies `length` ahead of `base` along `direction`.
float ArrowHead(glm::vec2 p, glm::vec2 base, glm::vec2 direction, float length, float halfWidth) {
    // The direction must not be zero, since it cannot be normalized.
    const glm::vec2 d = glm::normalize(direction);
    const glm::vec2 n(-d.y, d.x);
    return Polygon(p, {base + n * halfWidth, base + d * length, base - n * halfWidth});
}

float Gear(glm::vec2 p) {
    const float sector = 2.0f * kPi / 8.0f;
    const float angle = std::atan2(p.y, p.x);
    // Turns p by whole sectors into the one around the x axis, so a single box serves for all
    // eight teeth. A point at 100 degrees rounds to sector 2, is turned by -90 and is tested at 10
    // degrees.
    const float turn = -std::round(angle / sector) * sector;
    const glm::vec2 q(p.x * std::cos(turn) - p.y * std::sin(turn), p.x * std::sin(turn) + p.y * std::cos(turn));
    // The tooth spans x from 0.48 to 0.88 and so starts inside the 0.58 circle, leaving no gap at
    // its foot.
    const float body = Union({Circle(p, {0, 0}, 0.58f), Box(q, {0.68f, 0.0f}, {0.2f, 0.15f}, 0.05f)});
    return Subtract(body, Circle(p, {0, 0}, 0.22f));
}

float Jump(glm::vec2 p) {
    const glm::vec2 centre(0.0f, -0.46f);
    const float radius = 0.62f;
    const float end = 24.0f;
    const glm::vec2 tip = OnCircle(centre, radius, end);
    const float a = end * kPi / 180.0f;
    const glm::vec2 travel(std::sin(a), -std::cos(a));  // clockwise along the circle
    // The stroke starts 8 degrees short of the head's place on the circle, at 32 degrees, so its
    // round cap stays behind the arrow's tip. The head's base is set back by 0.06, which puts its
    // tip 0.3 beyond the circle point.
    return Union({Circle(p, {0.0f, -0.56f}, 0.2f), Arc(p, centre, radius, end + 8.0f, 160.0f, 0.09f),
                  ArrowHead(p, tip - travel * 0.06f, travel, 0.36f, 0.24f)});
}

// Most cases give only the solid distance and leave the fill at its far default.
IconShape Shape(Icon icon, glm::vec2 p) {
    switch (icon) {
        case Icon::None: return {};
        case Icon::Check:
            return {Union({Segment(p, {-0.62f, 0.02f}, {-0.2f, -0.42f}, 0.13f),
                           Segment(p, {-0.2f, -0.42f}, {0.66f, 0.48f}, 0.13f)})};
        case Icon::Undo:
            // The arc ends at 180 degrees, at (-0.38, -0.12), where the downward triangle is
            // centred to form the arrowhead.
            return {Union({Arc(p, {0.1f, -0.12f}, 0.48f, -55.0f, 180.0f, 0.12f),
                           Polygon(p, {{-0.7f, -0.08f}, {-0.06f, -0.08f}, {-0.38f, -0.56f}})})};
        case Icon::Pass:
            return {Union({Polygon(p, {{-0.78f, -0.5f}, {-0.78f, 0.5f}, {-0.12f, 0.0f}}),
                           Polygon(p, {{-0.14f, -0.5f}, {-0.14f, 0.5f}, {0.52f, 0.0f}}),
                           Box(p, {0.68f, 0.0f}, {0.1f, 0.5f}, 0.03f)})};
        case Icon::Home:
            // The door is cut after roof and walls are joined. It reaches down to -0.84, just
            // below the walls' -0.82, so no thin strip is left under it.
            return {Subtract(Union({Polygon(p, {{-0.86f, 0.0f}, {0.0f, 0.8f}, {0.86f, 0.0f}}),
                                    Box(p, {0.0f, -0.38f}, {0.56f, 0.44f}, 0.04f)}),
                             Box(p, {0.0f, -0.56f}, {0.15f, 0.28f}, 0.03f))};
        case Icon::Gear: return {Gear(p)};
        case Icon::Music:
            return {Union({Circle(p, {-0.42f, -0.52f}, 0.21f), Circle(p, {0.48f, -0.38f}, 0.21f),
                           Segment(p, {-0.25f, -0.52f}, {-0.25f, 0.5f}, 0.07f),
                           Segment(p, {0.65f, -0.38f}, {0.65f, 0.64f}, 0.07f),
                           Polygon(p, {{-0.32f, 0.34f}, {0.72f, 0.48f}, {0.72f, 0.74f}, {-0.32f, 0.6f}})})};
        case Icon::Sound:
            return {Union({Box(p, {-0.55f, 0.0f}, {0.16f, 0.24f}, 0.03f),
                           Polygon(p, {{-0.45f, -0.24f}, {-0.45f, 0.24f}, {0.0f, 0.62f}, {0.0f, -0.62f}}),
                           Arc(p, {0.0f, 0.0f}, 0.36f, -50.0f, 50.0f, 0.075f),
                           Arc(p, {0.0f, 0.0f}, 0.66f, -50.0f, 50.0f, 0.075f)})};
        case Icon::Cube3D: {
            const glm::vec2 top(0.0f, 0.84f), upperRight(0.74f, 0.42f), lowerRight(0.74f, -0.42f),
                bottom(0.0f, -0.84f), lowerLeft(-0.74f, -0.42f), upperLeft(-0.74f, 0.42f), centre(0.0f, 0.0f);
            const float w = 0.075f;
            // The nine strokes are the outline and the three inner edges; the top face goes into
            // the fill, so it appears fainter.
            return {Union({Segment(p, top, upperRight, w), Segment(p, upperRight, lowerRight, w),
                           Segment(p, lowerRight, bottom, w), Segment(p, bottom, lowerLeft, w),
                           Segment(p, lowerLeft, upperLeft, w), Segment(p, upperLeft, top, w),
                           Segment(p, centre, upperLeft, w), Segment(p, centre, upperRight, w),
                           Segment(p, centre, bottom, w)}),
                    Polygon(p, {top, upperRight, centre, upperLeft})};
        }
        case Icon::Jump: return {Jump(p)};
        case Icon::Flag:
            return {Union({Segment(p, {-0.6f, -0.86f}, {-0.6f, 0.8f}, 0.07f),
                           Polygon(p, {{-0.6f, 0.78f}, {0.1f, 0.58f}, {0.72f, 0.7f}, {0.72f, 0.06f}, {0.1f, -0.06f},
                                       {-0.6f, 0.14f}})})};
        // Subtracting a constant grows the shape by that much and rounds its outer corners.
        case Icon::Star: return {Polygon(p, StarPoints(5, 0.84f, 0.36f)) - 0.03f};
        case Icon::Star6: return {Polygon(p, StarPoints(6, 0.86f, 0.5f)) - 0.02f};
        case Icon::Back:
            return {Union({Segment(p, {-0.56f, 0.0f}, {0.66f, 0.0f}, 0.11f),
                           Segment(p, {-0.6f, 0.0f}, {-0.12f, 0.48f}, 0.11f),
                           Segment(p, {-0.6f, 0.0f}, {-0.12f, -0.48f}, 0.11f)})};
        case Icon::Close:
            return {Union({Segment(p, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.12f),
                           Segment(p, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.12f)})};
        case Icon::Play: return {Polygon(p, {{-0.42f, -0.56f}, {-0.42f, 0.56f}, {0.58f, 0.0f}}) - 0.06f};
    }
    return {};
}

}  // namespace

// The name is empty for None and for a value outside the enumeration.
std::string_view IconName(Icon icon) {
    switch (icon) {
        case Icon::None: return "";
        case Icon::Check: return "check";
        case Icon::Undo: return "undo";
        case Icon::Pass: return "pass";
        case Icon::Home: return "home";
        case Icon::Gear: return "gear";
        case Icon::Music: return "music";
        case Icon::Sound: return "sound";
        case Icon::Cube3D: return "cube3d";
        case Icon::Jump: return "jump";
        case Icon::Flag: return "flag";
        case Icon::Star: return "star";
        case Icon::Star6: return "star6";
        case Icon::Back: return "back";
        case Icon::Close: return "close";
        case Icon::Play: return "play";
    }
    return "";
}

float IconDistance(Icon icon, glm::vec2 point) {
    const IconShape shape = Shape(icon, point);
    // Negative when the point lies in either part, so the lighter fill counts as inside too.
    return std::min(shape.solid, shape.fill);
}

render::Image IconImage(Icon icon, int size) {
    render::Image image(size, size);
    // The image spans 2 units, so a size of 4 gives 0.5 per pixel and centres at -0.75, -0.25,
    // 0.25 and 0.75.
    const float pixel = 2.0f / static_cast<float>(size);  // icon units per pixel
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Row 0 is the top of the picture; the icon's y points up.
            const glm::vec2 p(-1.0f + (static_cast<float>(x) + 0.5f) * pixel, 1.0f - (static_cast<float>(y) + 0.5f) * pixel);
            const IconShape shape = Shape(icon, p);
            // Coverage falls from 1 to 0 across one pixel around the edge: a distance of -pixel /
            // 2 gives 1, 0 gives 0.5 and pixel / 4 gives 0.25.
            const float solid = std::clamp(0.5f - shape.solid / pixel, 0.0f, 1.0f);
            const float fill = std::clamp(0.5f - shape.fill / pixel, 0.0f, 1.0f) * kFillAlpha;
            // The larger alpha is taken rather than the sum, so a stroke lying over the fill is
            // not brightened by it. Colour stays white everywhere, and only alpha carries the
            // shape.
            image.At(x, y) = render::ToRgba8({1.0f, 1.0f, 1.0f, std::max(solid, fill)});
        }
    }
    return image;
}

}  // namespace engine::ui
