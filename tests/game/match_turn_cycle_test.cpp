// Seats and the turn cycle: who plays, in which order, and how turns are counted.
#include <gtest/gtest.h>

#include "game/match_fixture.hpp"
#include "match/centre_input_control.hpp"
#include "scene/ball_control.hpp"

namespace match_test {
namespace {

TEST(TurnCycle, OnlyOccupiedSeatsPlayInIncreasingSeatOrder) {
    MatchFixture m(Seats({kHuman, kEmpty, kHuman, kEmpty, kHuman, kEmpty}));
    ASSERT_EQ(m.board().players.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        const BoardControl::PlayerState& seat = m.board().players[k];
        EXPECT_EQ(seat.info.color, static_cast<int>(2 * k));
        EXPECT_TRUE(seat.isLocalPlayer);
        ASSERT_EQ(seat.balls.size(), 10u);
        for (size_t b = 0; b < 10; ++b) EXPECT_EQ(seat.balls[b]->location, m.board().board.BaseArea(seat.info.color)[b]);
    }
    EXPECT_EQ(m.board().currentPlayer, nullptr);  // nobody moves during the opening
    m.Open();
    int color = m.board().currentPlayer->info.color;
    // Seven turns take three seats round the table more than twice, so the wrap from seat 4 to
    // seat 0 is covered whichever seat is drawn first.
    for (int turn = 0; turn < 7; ++turn) {
        m.scene().centre->PlayerEndTurn();
        const int next = m.board().currentPlayer->info.color;
        EXPECT_EQ(next, (color + 2) % 6);
        color = next;
    }
    int counted = 0;
    for (const auto& seat : m.board().players) counted += seat.stepCount;
    // A seat's count grows when a turn comes to it, and the drawn seat's opening turn adds
    // nothing, so seven turn changes give a total of 7.
    EXPECT_EQ(counted, 7);
}

TEST(TurnCycle, ASingleSeatTakesEveryTurn) {
    MatchFixture m;
    m.Open();
    BoardControl::PlayerState* seat = m.board().currentPlayer;
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->stepCount, 0);
    m.Run(0.8);
    m.Press(m.scene().interface.passButton);
    // Covers the second for which a pass is announced before the turn changes.
    m.Run(1.1);
    EXPECT_EQ(m.board().currentPlayer, seat);
    EXPECT_EQ(seat->stepCount, 1);
    EXPECT_EQ(m.board().lastMessageKey, "k_playerSelecting");
    m.Run(0.8);
    EXPECT_TRUE(m.Shown(m.scene().interface.passButton));
}

TEST(TurnCycle, FinishedSeatsAreSkipped) {
    MatchFixture m(Seats({kHuman, kEmpty, kHuman, kEmpty, kHuman, kEmpty}));
    m.Open();
    // From seat 4 the order goes on to 0 and then 2. With both finished the turn returns to seat 4
    // itself; once seat 2 is unfinished again, only seat 0 is passed over.
    ASSERT_TRUE(m.TurnTo(4));
    m.Seat(0)->isCompleted = true;
    m.Seat(2)->isCompleted = true;
    m.board().SwitchPlayer();
    EXPECT_EQ(m.board().currentPlayer, m.Seat(4));
    m.Seat(2)->isCompleted = false;
    m.board().SwitchPlayer();
    EXPECT_EQ(m.board().currentPlayer, m.Seat(2));
}

TEST(TurnCycle, TheOpeningAnnouncesTheStartThenDrawsTheFirstSeat) {
    MatchFixture m(Seats({kEmpty, kHuman, kEmpty, kStrong, kEmpty, kEmpty}));
    struct Step {
        double at;
        const char* key;
    };
    // Times are measured from the start of the match, so Open is not called: it would run past the
    // stages being checked.
    for (const Step& step : {Step{0.05, ""}, Step{0.15, "k_ready"}, Step{1.15, "k_sequenceOrder"}}) {
        m.RunUntil([&] { return m.now() >= step.at; }, 2.0);
        EXPECT_EQ(m.board().lastMessageKey, step.key) << step.at;
        EXPECT_EQ(m.board().currentPlayer, nullptr);
    }
    m.RunUntil([&] { return m.board().currentPlayer != nullptr; }, 2.0);
    EXPECT_NEAR(m.now(), 2.1, 1.5 / 30);
    // The draw may pick the person on seat 1 or the computer on seat 3, and each has its own
    // message.
    const bool person = m.board().currentPlayer->isLocalPlayer;
    EXPECT_EQ(m.board().lastMessageKey, person ? "k_playerSelecting" : "k_computerTurn");
    EXPECT_FALSE(m.Shown(m.scene().interface.optionButton));
    // The first turn starts at about 2.1 s, so this ends near 4.15 s, just after the options
    // button is due.
    m.Run(2.05);
    EXPECT_TRUE(m.Shown(m.scene().interface.optionButton));
    EXPECT_FALSE(m.Shown(m.scene().interface.homeViewButton));  // the flat view has no home flight
}

}  // namespace
}  // namespace match_test
