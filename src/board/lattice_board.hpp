#pragma once
// A complete board without a scene: 121 plain holes on the default lattice, registered in
// creation order. Serves headless play, simulations, tests and benchmarks.
#include <vector>

#include "board/board.hpp"
#include "board/board_hole.hpp"

namespace GameDefine {

class LatticeHole final : public BoardHole {
public:
    LatticeHole(Location location, Vec3 position) : location_(location), position_(position) {}
    Location HoleLocation() const override { return location_; }
    Vec3 LocalPosition() const override { return position_; }

private:
    Location location_;
    Vec3 position_;
};

class LatticeBoard {
public:
    LatticeBoard();
    LatticeBoard(const LatticeBoard&) = delete;
    LatticeBoard& operator=(const LatticeBoard&) = delete;

    Board& board() { return board_; }
    const Board& board() const { return board_; }

private:
    std::vector<LatticeHole> holes_;  // filled once; the board points into it
    Board board_;
};

}  // namespace GameDefine
