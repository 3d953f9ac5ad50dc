// Where the match goes beyond the letter of its design so that it cannot hang: stale turn
// buttons, a hub locked by a hole command that moved nothing, a ball tap during an undo's
// return flight, and a computer that passes more than once per turn.
#include <gtest/gtest.h>

#include "game/match_fixture.hpp"
#include "match/centre_input_control.hpp"
#include "scene/ball_control.hpp"
#include "scene/game_menu.hpp"
#include "scene/player_pickup.hpp"

using GameDefine::Location;

namespace match_test {
namespace {

TEST(Mends, AButtonHiddenWithinItsDelayStaysHidden) {
    MatchFixture m;
    GameMenu& menu = *m.scene().menu;
    engine::GameObject* pass = m.scene().interface.passButton;
    const double asked = m.now();
    menu.PassButtonEnable(true);
    m.Run(0.3);
    menu.PassButtonEnable(false);
    EXPECT_FALSE(m.Shown(pass));
    m.RunUntil([&] { return m.now() >= asked + 0.8; }, 1.0);
    EXPECT_FALSE(m.Shown(pass));
    // A request after the hide is honoured, at its own delay.
    menu.PassButtonEnable(true);
    const double again = m.now();
    m.RunUntil([&] { return m.Shown(pass); }, 1.0);
    EXPECT_NEAR(m.now() - again, 0.75, 1.5 / 30);
}

TEST(Mends, FinishingBeforeUndoShowsKeepsUndoOutOfTheComputersTurn) {
    MatchFixture m(Seats({kHuman, kEmpty, kEmpty, kStrong, kEmpty, kEmpty}));
    m.Open();
    ASSERT_TRUE(m.TurnTo(0));
    m.Run(0.1);
    m.TapBall({4, 3});
    m.TapHole({4, 4});
    const InterfaceParts& ui = m.scene().interface;
    ASSERT_TRUE(m.RunUntil([&] { return m.Shown(ui.finishButton); }, 1.0));
    EXPECT_FALSE(m.Shown(ui.undoButton));  // its showing is still on its way
    m.Press(ui.finishButton);
    ASSERT_EQ(m.board().currentPlayer, m.Seat(3));
    for (double end = m.now() + 1.0; m.now() < end;) {
        m.Frames(1);
        ASSERT_FALSE(m.Shown(ui.undoButton)) << "at " << m.now();
    }
}

TEST(Mends, AHoleCommandThatMovesNothingLeavesTheHubFree) {
    MatchFixture m;
    m.Open();
    CentreInputControl& hub = *m.scene().centre;
    hub.ComputerSelectHole({8, 8});  // nothing selected
    EXPECT_FALSE(hub.isBallMoving());
    m.TapBall({4, 3});
    hub.ComputerSelectHole({8, 8});  // not a destination: the selection goes, nothing moves
    EXPECT_FALSE(hub.isBallMoving());
    EXPECT_TRUE(m.MarkedHoles().empty());
    m.TapBall({4, 3});
    m.TapHole({5, 4});
    EXPECT_TRUE(hub.isBallMoving());
    ASSERT_TRUE(m.RunUntil([&] { return !hub.isBallMoving(); }, 1.0));
    EXPECT_EQ(m.board().movingCount, 1);
    EXPECT_EQ(m.BallAt({5, 4}), m.scene().pickup->pickupedBall);
}

TEST(Mends, ABallTapDuringAnUndosReturnFlightIsRefused) {
    MatchFixture m;
    m.PlaceBall(m.BallAt({7, 3}), {4, 4});
    m.Open();
    BallControl* hopper = m.BallAt({4, 3});
    m.TapBall({4, 3});
    m.TapHole({4, 5});
    CentreInputControl& hub = *m.scene().centre;
    ASSERT_TRUE(m.RunUntil([&] { return !hub.isBallMoving(); }, 1.0));
    ASSERT_TRUE(m.RunUntil([&] { return m.Shown(m.scene().interface.undoButton); }, 1.0));
    m.Press(m.scene().interface.undoButton);
    ASSERT_TRUE(hub.isBallMoving());
    m.TapBall({5, 2});
    ASSERT_TRUE(hub.isBallMoving()) << "the tap came after the flight";
    EXPECT_EQ(m.scene().pickup->pickupedBall, hopper);
    ASSERT_TRUE(m.RunUntil([&] { return !hub.isBallMoving(); }, 1.0));
    EXPECT_EQ(hopper->location, (Location{4, 3}));
    m.TapHole({5, 4});  // a destination of the returned ball
    ASSERT_TRUE(m.RunUntil([&] { return !hub.isBallMoving(); }, 1.0));
    EXPECT_EQ(m.BallAt({5, 4}), hopper);
    EXPECT_EQ(m.InvariantFailure(), "");
}

TEST(Mends, ABlockedComputerPassesOncePerTurn) {
    MatchFixture m(Seats({kStrong, kEmpty, kEmpty, kHuman, kEmpty, kEmpty}));
    // Fill every hole seat 0's balls could step or jump to.
    for (bool changed = true; changed;) {
        changed = false;
        for (BallControl* ball : m.Seat(0)->balls) {
            const auto steps = m.board().map.FindNextOneMovePosition(ball->location);
            std::vector<Location> reach(steps.begin(), steps.end());
            for (Location l : m.board().map.FindNextJumpPosition(ball->location).landings) reach.push_back(l);
            for (Location l : reach) m.Block(l);
            changed = changed || !reach.empty();
        }
    }
    m.Open();
    ASSERT_TRUE(m.TurnTo(0));  // the person ends a turn without passing
    std::vector<int> turns;
    for (const double end = m.now() + 5.0; m.now() < end;) {
        const BoardControl::PlayerState* before = m.board().currentPlayer;
        m.Frames(1);
        if (m.board().currentPlayer != before) turns.push_back(m.board().currentPlayer->info.color);
    }
    EXPECT_EQ(turns, std::vector<int>{3});  // one pass, then the person keeps the turn
    EXPECT_EQ(m.InvariantFailure(), "");
}

}  // namespace
}  // namespace match_test
