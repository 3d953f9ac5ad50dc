#pragma once
// The order in which the scene creates the 121 holes and where each one sits on the triangular
// lattice under the board object.
#include <vector>

#include "board/board_hole.hpp"
#include "board/game_define.hpp"

namespace GameDefine {

struct LatticePoint {
    Location location;
    float x = 0.0f;  // lattice coordinates, before the board scale
    float y = 0.0f;
};

class BoardLattice {
public:
    static constexpr float defaultOffsetX = 0.49999997f;  // shift per row
    static constexpr float defaultOffsetY = 0.86602545f;  // distance between rows
    static constexpr float defaultBoardScale = 1.7320509f;

    // All 121 holes in creation order: the centre row, the rows above it up to row 12, the top
    // corner, the rows below it down to row 4, then the bottom corner.
    static std::vector<LatticePoint> CreationOrder(float offsetX = defaultOffsetX, float offsetY = defaultOffsetY);

    // Where a hole created at lattice point (x, y) stands relative to the board object.
    static Vec3 LocalPosition(float x, float y, float boardScale = defaultBoardScale);
};

}  // namespace GameDefine
