/*
 * Lists the star's holes row by row, each with its grid location and its centred lattice
 * coordinates. The list's order also numbers the holes in the distance table, so both must keep
 * the same set of 121.
 */
#include "board/board_lattice.hpp"

namespace GameDefine {

std::vector<LatticePoint> BoardLattice::CreationOrder(float offsetX, float offsetY) {
    std::vector<LatticePoint> points;
    points.reserve(121);
    const auto add = [&points](int i, int y, float x, float latticeY) { points.push_back({{i, y}, x, latticeY}); };

    for (int i = 4; i <= 12; ++i) {  // centre row
        add(i, 8, static_cast<float>(i - 8), 0.0f);
    }
    for (int y = 9; y <= 12; ++y) {  // upper half of the hexagon with the side corners
        const int r = y - 8;
        // Row 9 has r = 1: i runs from 4 to 13, ten holes, with x from about -4.5 to 4.5.
        for (int i = 4; i <= 12 + r; ++i) {
            add(i, y, offsetX * r + static_cast<float>(i - 8 - r), offsetY * r);
        }
    }
    for (int y = 13; y <= 16; ++y) {  // top corner
        const int t = y - 13;
        for (int i = 9 + t; i <= 12; ++i) {
            // Row 13 has four holes around x = 0, from about -1.5 to 1.5; row 16 has only {12,
            // 16}, at x near 0.
            add(i, y, offsetX * (1 - t) + static_cast<float>(i - 11), offsetY * (t + 5));
        }
    }
    for (int y = 7; y >= 4; --y) {  // lower half of the hexagon with the side corners
        const int s = 8 - y;
        for (int i = 4 - s; i <= 12; ++i) {
            add(i, y, offsetX * s + static_cast<float>(i - 8), -offsetY * s);
        }
    }
    for (int y = 3; y >= 0; --y) {  // bottom corner
        const int t = 3 - y;
        for (int i = 4; i <= 7 - t; ++i) {
            add(i, y, offsetX * (1 - t) + static_cast<float>(i + t - 6), offsetY * (-5 - t));
        }
    }
    return points;
}

Vec3 BoardLattice::LocalPosition(float x, float y, float boardScale) { return {boardScale * x, boardScale * y, 0.0f}; }

}  // namespace GameDefine
