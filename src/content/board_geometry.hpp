#pragma once
// Where things are on the board, in the board object's space (x right, y towards seat 3's
// corner, holes at z = 0): the 121 hole points of the lattice, the six corner areas and the
// outline of the wooden star around them.
#include <vector>

#include <glm/vec2.hpp>

#include "board/game_define.hpp"
#include "engine/render/polygon.hpp"

namespace content::board_geometry {

// Distances of the default lattice.
inline constexpr float kRowSpacing = 1.5f;          // between neighbouring rows
inline constexpr float kHoleSpacing = 1.7320509f;   // between neighbours along a row
inline constexpr float kTipDistance = 12.0f;        // from the centre to a corner's tip hole

struct HoleSpot {
    GameDefine::Location location;
    glm::vec2 point{0.0f};
    int corner = -1;     // seat number of the corner area holding the hole, -1 for none
    bool centre = false; // the hole at (8, 8)
};

// All holes in the order the scene creates them.
std::vector<HoleSpot> Holes();
glm::vec2 HolePoint(const GameDefine::Location& location);

// Mean of the ten hole points of base area `seat`.
glm::vec2 CornerCentroid(int seat);
// Unit vector from the board's centre towards the corner of `seat`.
glm::vec2 CornerDirection(int seat);

// A corner's painted field: the points beyond the line halfway between the corner's inner row
// and the central hexagon's edge row.
struct CornerField {
    glm::vec2 direction{0.0f, 1.0f};  // from the centre towards the corner
    float start = 0.0f;               // the line's distance from the centre
    // How far `point` lies beyond the line (negative on the hexagon's side).
    float Beyond(glm::vec2 point) const;
};
CornerField CornerFieldOf(int seat);

// The star through the outer holes, grown by `margin` with round tips (arcs of `margin` around
// each tip hole), counter-clockwise.
engine::render::Polygon2 BoardOutline(float margin, int arcSegments = 10);

}  // namespace content::board_geometry
