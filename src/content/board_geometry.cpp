/*
 * Turns the lattice's locations into points on the board plane and derives the corner fields from
 * them. Holes and HolePoint read the same creation order, so they agree on where a hole lies.
 * Corner centroids give the directions, and the directions give the fields' dividing lines, so a
 * change to the base areas moves all three.
 */
#include "content/board_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "board/board.hpp"
#include "board/board_lattice.hpp"

namespace content::board_geometry {
namespace {

using GameDefine::Board;
using GameDefine::BoardLattice;
using GameDefine::Location;

int CornerOf(const Location& location) {
    for (int seat = 0; seat < Board::seatCount; ++seat) {
        const auto& area = Board::basefixedArea[static_cast<std::size_t>(seat)];
        if (std::find(area.begin(), area.end(), location) != area.end()) return seat;
    }
    return -1;
}

glm::vec2 Point(const GameDefine::LatticePoint& lattice) {
    const GameDefine::Vec3 p = BoardLattice::LocalPosition(lattice.x, lattice.y);
    return {p.x, p.y};
}

}  // namespace

std::vector<HoleSpot> Holes() {
    std::vector<HoleSpot> holes;
    for (const auto& lattice : BoardLattice::CreationOrder()) {
        holes.push_back({lattice.location, Point(lattice), CornerOf(lattice.location),
                         lattice.location == Location(8, 8)});
    }
    return holes;
}

// Searches linearly; a location outside the lattice gives the origin, which can't be told from a
// hole there.
glm::vec2 HolePoint(const Location& location) {
    for (const auto& lattice : BoardLattice::CreationOrder()) {
        if (lattice.location == location) return Point(lattice);
    }
    return glm::vec2(0.0f);
}

glm::vec2 CornerCentroid(int seat) {
    glm::vec2 sum(0.0f);
    for (const Location& location : Board::basefixedArea[static_cast<std::size_t>(seat)]) sum += HolePoint(location);
    return sum / static_cast<float>(Board::areaSize);
}

glm::vec2 CornerDirection(int seat) { return glm::normalize(CornerCentroid(seat)); }

float CornerField::Beyond(glm::vec2 point) const { return glm::dot(point, direction) - start; }

CornerField CornerFieldOf(int seat) {
    CornerField field;
    field.direction = CornerDirection(seat);
    float innerRow = std::numeric_limits<float>::max();
    for (const Location& location : Board::basefixedArea[static_cast<std::size_t>(seat)]) {
        innerRow = std::min(innerRow, glm::dot(HolePoint(location), field.direction));
    }
    // With the tip at 12 and four rows 1.5 apart, the inner row lies at 7.5 and the line at 6.75.
    field.start = innerRow - 0.5f * kRowSpacing;
    return field;
}

engine::render::Polygon2 BoardOutline(float margin, int arcSegments) {
    // Corners alternate: tips (convex) and the notches between them (concave).
    const auto star = engine::render::StarOutline(6, kTipDistance, kTipDistance / std::sqrt(3.0f), 90.0f);
    const std::size_t n = star.size();
    engine::render::Polygon2 outline;
    for (std::size_t k = 0; k < n; ++k) {
        const glm::vec2 previous = star[(k + n - 1) % n], corner = star[k], next = star[(k + 1) % n];
        const glm::vec2 in = glm::normalize(corner - previous), out = glm::normalize(next - corner);
        // Outward normals of a counter-clockwise polygon point to the right of each edge.
        const glm::vec2 normalIn(in.y, -in.x), normalOut(out.y, -out.x);
        const bool convex = in.x * out.y - in.y * out.x > 0.0f;
        if (convex) {
            const float from = std::atan2(normalIn.y, normalIn.x);
            float to = std::atan2(normalOut.y, normalOut.x);
            // atan2 ends at pi, so an arc may wrap: the tip at 150 degrees has normals at 90 and
            // -150, and the added turn makes the sweep 90 to 210 instead of running backwards.
            if (to < from) to += glm::two_pi<float>();
            // Both ends are included, so a tip gives arcSegments + 1 points; the division needs at
            // least one segment.
            for (int s = 0; s <= arcSegments; ++s) {
                const float a = from + (to - from) * static_cast<float>(s) / static_cast<float>(arcSegments);
                outline.push_back(corner + margin * glm::vec2(std::cos(a), std::sin(a)));
            }
        } else {
            // The two grown edges meet on the notch's bisector.
            const glm::vec2 bisector = glm::normalize(normalIn + normalOut);
            // Dividing by the cosine keeps both edges exactly `margin` away: the notch turns by 60
            // degrees, so margin 1.05 moves its corner by 1.05 / cos 30, about 1.21.
            outline.push_back(corner + bisector * (margin / glm::dot(bisector, normalIn)));
        }
    }
    return outline;
}

}  // namespace content::board_geometry
