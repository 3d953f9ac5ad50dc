/*
 * Builds all the holes first and registers them afterwards, because the board keeps pointers into
 * the vector.
 */
#include "board/lattice_board.hpp"

#include "board/board_lattice.hpp"

namespace GameDefine {

LatticeBoard::LatticeBoard() {
    const std::vector<LatticePoint> points = BoardLattice::CreationOrder();
    holes_.reserve(points.size());
    for (const LatticePoint& point : points) {
        holes_.emplace_back(point.location, BoardLattice::LocalPosition(point.x, point.y));
    }
    // By now the vector has stopped growing, so no reallocation can move a registered hole.
    for (LatticeHole& hole : holes_) {
        board_.AddHole(&hole);
    }
}

}  // namespace GameDefine
