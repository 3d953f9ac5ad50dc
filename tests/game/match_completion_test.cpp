// When a seat counts as finished, and what the match records for a computer's last ball.
#include <gtest/gtest.h>

#include "game/match_fixture.hpp"
#include "scene/ball_control.hpp"

using GameDefine::Location;

namespace match_test {
namespace {

struct CompletionCase {
    const char* name;
    int occupant;                  // of seat 0
    std::vector<int> ownTargets;   // target indices that get one of seat 0's balls
    bool strangerOnTheRest;        // another ball stands on the first target index left over
    bool completed;
    int lastTargetIndex;           // -1: no last ball recorded
};

class Completion : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(Completion, CountsOnlyTheSeatsOwnBalls) {
    const CompletionCase& c = GetParam();
    MatchFixture m(Seats({c.occupant, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty}));
    BoardControl& board = m.board();
    BoardControl::PlayerState& seat = *m.Seat(0);
    const auto& target = board.board.TargetArea(0);
    size_t next = 0;
    std::vector<bool> used(10, false);
    for (int k : c.ownTargets) {
        m.PlaceBall(seat.balls[next++], target[static_cast<size_t>(k)]);
        used[static_cast<size_t>(k)] = true;
    }
    const auto firstFree = static_cast<size_t>(std::find(used.begin(), used.end(), false) - used.begin());
    if (c.strangerOnTheRest) m.Block(target[firstFree]);
    board.currentPlayer = &seat;  // the opening has not drawn a seat yet

    board.CheckPlayerIsCompleted();
    board.CheckPlayerIsCompleted();  // a second check counts nothing new
    EXPECT_EQ(seat.isCompleted, c.completed);
    EXPECT_EQ(board.completedCount, c.completed ? 1 : 0);
    if (c.lastTargetIndex < 0) {
        EXPECT_EQ(seat.lastBall, nullptr);
    } else {
        ASSERT_NE(seat.lastBall, nullptr);
        EXPECT_EQ(seat.lastBall, seat.balls[9]);
        EXPECT_EQ(seat.lastTargetLocationIndex, c.lastTargetIndex);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Completion,
    ::testing::Values(
        CompletionCase{"AllTenHome", kStrong, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false, true, -1},
        CompletionCase{"AStrangerOnTheTenthHole", kStrong, {0, 1, 2, 3, 4, 5, 6, 7, 8}, true, false, 9},
        CompletionCase{"NineHomeWithTheDeepCornerFilled", kWeak, {0, 1, 2, 3, 4, 5, 6, 7, 9}, false, false, 8},
        CompletionCase{"NineHomeWithoutIndexOne", kStrong, {0, 2, 3, 4, 5, 6, 7, 8, 9}, false, false, -1},
        CompletionCase{"APersonWithNineHome", kHuman, {0, 1, 2, 3, 4, 5, 6, 7, 8}, false, false, -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace match_test
