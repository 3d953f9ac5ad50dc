/*
 * Answers each question about a seat's progress from one table that marks which target holes its
 * own balls stand on. Counting the marks gives the balls home and completion, and the first marks
 * give the deep corner. The last ball's aim needs both readings. Nothing is kept between calls.
 */
#include "board/seat_progress.hpp"

#include <algorithm>

namespace GameDefine {

namespace {

int32_t CountHeld(const TargetHolds& held) { return static_cast<int32_t>(std::count(held.begin(), held.end(), true)); }

bool DeepCornerHeld(const TargetHolds& held) {
    return std::all_of(held.begin(), held.begin() + deepCornerSize, [](bool holds) { return holds; });
}

bool InArea(const Board::Area& area, const Location& location) {
    return std::find(area.begin(), area.end(), location) != area.end();
}

}  // namespace

// Marked by target index rather than by ball, so balls outside the area leave no trace and two on
// one hole count once.
TargetHolds OwnBallsOnTarget(const Board::Area& target, std::span<const Location> ownBalls) {
    TargetHolds held{};
    for (std::size_t k = 0; k < target.size(); ++k) {
        held[k] = std::find(ownBalls.begin(), ownBalls.end(), target[k]) != ownBalls.end();
    }
    return held;
}

int32_t OwnBallsHome(const Board::Area& target, std::span<const Location> ownBalls) {
    return CountHeld(OwnBallsOnTarget(target, ownBalls));
}

bool IsSeatCompleted(const Board::Area& target, std::span<const Location> ownBalls) {
    return OwnBallsHome(target, ownBalls) == Board::areaSize;
}

bool FillsDeepCorner(const Board::Area& target, std::span<const Location> ownBalls) {
    return DeepCornerHeld(OwnBallsOnTarget(target, ownBalls));
}

std::optional<LastBallAim> ChooseLastBall(const Board::Area& target, std::span<const Location> ownBalls) {
    const TargetHolds held = OwnBallsOnTarget(target, ownBalls);
    if (CountHeld(held) != Board::areaSize - 1 || !DeepCornerHeld(held)) return std::nullopt;
    const auto outside = std::find_if(ownBalls.begin(), ownBalls.end(),
                                      [&](const Location& ball) { return !InArea(target, ball); });
    // Possible when the caller passes only nine balls and all of them are home.
    if (outside == ownBalls.end()) return std::nullopt;
    // Exactly one mark is false here, and the first three are true, so the search succeeds with an
    // index from 3 to 9.
    const auto free = std::find(held.begin(), held.end(), false);
    return LastBallAim{*outside, static_cast<int32_t>(free - held.begin())};
}

}  // namespace GameDefine
