/*
 * Works on outlines through the sign of 2D cross products: a positive one means a left turn, and a
 * positive area means a counter-clockwise outline. Triangulate clips ears from a ring of indices
 * and leaves the points alone, so its result refers to the caller's own corner order.
 * OffsetInwards relies on counter-clockwise input for its outward normals, which CounterClockwise
 * can provide and StarOutline already gives for positive radii.
 */
#include "engine/render/polygon.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace engine::render {
namespace {

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so an ear whose edge
// touches another corner is refused.
bool InsideTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

// Corner `at` of the remaining ring is an ear: convex and no other remaining corner inside.
bool IsEar(const Polygon2& polygon, const std::vector<std::uint32_t>& ring, std::size_t at) {
    const std::size_t n = ring.size();
    const glm::vec2 a = polygon[ring[(at + n - 1) % n]];
    const glm::vec2 b = polygon[ring[at]];
    const glm::vec2 c = polygon[ring[(at + 1) % n]];
    // Zero is refused as well: a corner on a straight line would make a triangle without area.
    if (Cross(b - a, c - b) <= 0.0f) return false;
    for (std::size_t k = 0; k < n; ++k) {
        if (k == at || k == (at + 1) % n || k == (at + n - 1) % n) continue;
        const glm::vec2 p = polygon[ring[k]];
        // Corners at the same position as one of the ear's own do not block it.
        if (p == a || p == b || p == c) continue;
        if (InsideTriangle(p, a, b, c)) return false;
    }
    return true;
}

// The right-hand side of the edge: going along (1, 0) gives (0, -1), which is outside when the
// interior is on the left. The two points must differ, as a zero edge has no direction.
glm::vec2 OutwardNormal(glm::vec2 from, glm::vec2 to) {
    const glm::vec2 d = glm::normalize(to - from);
    return glm::vec2(d.y, -d.x);
}

}  // namespace

// The shoelace sum: the unit square gives 2 x 0.5 = 1 when counter-clockwise and -1 when
// clockwise. An empty polygon gives 0.
float SignedArea(const Polygon2& polygon) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        twice += Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    }
    return twice * 0.5f;
}

Polygon2 CounterClockwise(Polygon2 polygon) {
    if (SignedArea(polygon) < 0.0f) std::reverse(polygon.begin(), polygon.end());
    return polygon;
}

std::vector<std::uint32_t> Triangulate(const Polygon2& polygon) {
    std::vector<std::uint32_t> ring(polygon.size());
    for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<std::uint32_t>(i);
    // Only the indices are reversed, so they still point into the polygon as it was passed.
    if (SignedArea(polygon) < 0.0f) std::reverse(ring.begin(), ring.end());

    std::vector<std::uint32_t> triangles;
    // Each round removes one corner and adds one triangle, so five corners give three triangles.
    // Fewer than three corners give none.
    while (ring.size() > 3) {
        std::size_t ear = 0;
        while (ear < ring.size() && !IsEar(polygon, ring, ear)) ++ear;
        // A degenerate outline has no ear left: clip anywhere rather than loop forever.
        if (ear == ring.size()) ear = 0;
        const std::size_t n = ring.size();
        triangles.insert(triangles.end(), {ring[(ear + n - 1) % n], ring[ear], ring[(ear + 1) % n]});
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    if (ring.size() == 3) triangles.insert(triangles.end(), ring.begin(), ring.end());
    return triangles;
}

Polygon2 OffsetInwards(const Polygon2& polygon, float distance) {
    const std::size_t n = polygon.size();
    Polygon2 result(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 previous = polygon[(i + n - 1) % n];
        const glm::vec2 corner = polygon[i];
        const glm::vec2 next = polygon[(i + 1) % n];
        const glm::vec2 n1 = OutwardNormal(previous, corner);
        const glm::vec2 n2 = OutwardNormal(corner, next);
        const glm::vec2 mitre = glm::normalize(n1 + n2);
        // The dot product is the cosine between mitre and edge normal. At a square corner it is
        // 0.707, so the corner moves 1.414 times the distance and both edges move by exactly the
        // distance; the floor of 0.25 is what sets the limit of four.
        const float along = std::max(glm::dot(mitre, n1), 0.25f);
        result[i] = corner - mitre * (distance / along);
    }
    return result;
}

Polygon2 StarOutline(int points, float outerRadius, float innerRadius, float firstTipDegrees) {
    Polygon2 outline;
    const int corners = std::max(points, 2) * 2;
    for (int k = 0; k < corners; ++k) {
        // Tips and notches alternate in equal steps: six points make 12 corners, 30 degrees apart.
        // Fewer than two points are treated as two.
        const float angle = glm::radians(firstTipDegrees) + glm::pi<float>() * static_cast<float>(k) /
                                                                 static_cast<float>(corners / 2);
        const float radius = k % 2 == 0 ? outerRadius : innerRadius;
        outline.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    return outline;
}

}  // namespace engine::render
