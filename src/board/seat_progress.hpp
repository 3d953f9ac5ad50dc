#pragma once
// How far a seat has come into its target corner, from where its own balls stand: which
// target holes they hold, whether the seat has finished, whether the deep corner is filled,
// and the aim of the last ball once nine are home. A ball of another seat in the target area
// counts for nothing and blocks its hole, so callers pass the seat's own balls only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "board/board.hpp"
#include "board/game_define.hpp"

namespace GameDefine {

// The tip and the two holes right behind it: target indices 0-2.
inline constexpr std::size_t deepCornerSize = 3;

// For each index of the target area, whether one of the balls stands on that hole.
using TargetHolds = std::array<bool, Board::areaSize>;
TargetHolds OwnBallsOnTarget(const Board::Area& target, std::span<const Location> ownBalls);

// Target holes held by the balls.
int32_t OwnBallsHome(const Board::Area& target, std::span<const Location> ownBalls);

// Every hole of the target area holds one of the balls: the seat has finished.
bool IsSeatCompleted(const Board::Area& target, std::span<const Location> ownBalls);

// Each hole of the deep corner holds one of the balls.
bool FillsDeepCorner(const Board::Area& target, std::span<const Location> ownBalls);

// The end game of one ball: which ball still has to come home, and to which target index.
struct LastBallAim {
    Location ball;
    int32_t targetIndex = 0;
};

// With nine target holes held and the deep corner filled: the ball standing outside the target
// area and the lowest target index none of the balls holds (empty, or blocked by another
// seat's ball). None otherwise, and none when no ball stands outside.
std::optional<LastBallAim> ChooseLastBall(const Board::Area& target, std::span<const Location> ownBalls);

}  // namespace GameDefine
