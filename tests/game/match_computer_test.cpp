// Computer seats playing through the input hub: whole matches without input, and the timing of
// a jump chain played hole by hole.
#include <gtest/gtest.h>

#include "ai/computer_control.hpp"
#include "game/match_fixture.hpp"
#include "match/centre_input_control.hpp"
#include "scene/ball_control.hpp"

using GameDefine::Location;

namespace match_test {
namespace {

struct ComputerMatch {
    std::array<int, 6> seats;
    bool longJump;
    unsigned seed;
};

class ComputerMatches : public ::testing::TestWithParam<ComputerMatch> {};

TEST_P(ComputerMatches, PlayToTheResultsWithTheBoardConsistentEveryFrame) {
    MatchOptions options;
    options.seats = GetParam().seats;
    options.longJump = GetParam().longJump;
    options.seed = GetParam().seed;
    MatchFixture m(options);
    const size_t seats = m.board().players.size();
    const double limit = 900.0;
    while (m.board().results.size() < seats && m.now() < limit) {
        m.Frames(1);
        const std::string failure = m.InvariantFailure();
        ASSERT_EQ(failure, "") << "at " << m.now();
    }
    ASSERT_EQ(m.board().results.size(), seats) << "no end within " << limit << " s";
    EXPECT_TRUE(m.board().isAllPlayerCompleted());
    for (const BoardControl::PlayerState& seat : m.board().players) {
        const auto& target = m.board().board.TargetArea(seat.info.color);
        for (const BallControl* ball : seat.balls) {
            EXPECT_NE(std::find(target.begin(), target.end(), ball->location), target.end()) << seat.info.color;
        }
        EXPECT_GT(seat.stepCount, 10);
    }
    // The loop keeps polling without acting once every seat has finished.
    const auto before = m.Seat(0)->balls[0]->location;
    m.Run(3.0);
    EXPECT_FALSE(m.scene().centre->isBallMoving());
    EXPECT_EQ(m.Seat(0)->balls[0]->location, before);
}

INSTANTIATE_TEST_SUITE_P(Seatings, ComputerMatches,
                         ::testing::Values(ComputerMatch{{kStrong, kEmpty, kEmpty, kStrong, kEmpty, kEmpty}, true, 1},
                                           ComputerMatch{{kWeak, kEmpty, kEmpty, kStrong, kEmpty, kEmpty}, false, 2},
                                           ComputerMatch{{kNormal, kEmpty, kStrong, kEmpty, kWeak, kEmpty}, true, 3},
                                           ComputerMatch{{kStrong, kWeak, kNormal, kStrong, kWeak, kNormal}, false, 4}));

TEST(ComputerPlay, AChainOfThreeJumpsIsThreeHolesEachATenthOfASecondAfterTheLanding) {
    MatchFixture m(Seats({kStrong, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty}));
    // A ball on (8, 6) with balls on (8, 7), (8, 9) and (8, 11) in front: three hops of two
    // towards the target, the longest forward move on the board.
    BallControl* runner = m.Seat(0)->balls[9];
    m.PlaceBall(runner, {8, 6});
    for (Location l : {Location{8, 7}, Location{8, 9}, Location{8, 11}}) m.Block(l);

    CentreInputControl& hub = *m.scene().centre;
    std::vector<double> selected, landed;
    std::vector<Location> stops;
    int turnsEnded = 0;
    bool wasMoving = false;
    const int firstTurn = -1;
    int stepCount = firstTurn;
    while (m.now() < 12.0 && turnsEnded == 0) {
        m.Frames(1);
        if (hub.isBallMoving() != wasMoving) {
            wasMoving = hub.isBallMoving();
            (wasMoving ? selected : landed).push_back(m.now());
            if (!wasMoving) stops.push_back(runner->location);
        }
        if (m.board().currentPlayer) {
            if (stepCount == firstTurn) stepCount = m.board().currentPlayer->stepCount;
            if (m.board().currentPlayer->stepCount != stepCount) ++turnsEnded;
        }
    }
    ASSERT_EQ(turnsEnded, 1);
    EXPECT_EQ(stops, (std::vector<Location>{{8, 8}, {8, 10}, {8, 12}}));
    ASSERT_EQ(selected.size(), 3u);
    ASSERT_EQ(landed.size(), 3u);
    for (size_t k = 1; k < 3; ++k) {
        // The driver sees the ball at rest in the next frame, then waits 0.1 s.
        EXPECT_NEAR(selected[k] - landed[k - 1], 0.1 + 1.0 / 30, 1.0 / 30) << k;
    }
    EXPECT_EQ(m.board().movingCount, 0);  // the turn ended after the last jump
}

}  // namespace
}  // namespace match_test
