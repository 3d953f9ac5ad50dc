// An interrupted match: kept in the settings store at the start of every turn, taken up again
// where that turn began, dropped when the match ends or a new one starts.
#include <gtest/gtest.h>

#include <memory>

#include "board/saved_match.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/match_fixture.hpp"
#include "match/centre_input_control.hpp"
#include "match/saved_match_store.hpp"
#include "menus/game_state_manager.hpp"
#include "scene/ball_control.hpp"

namespace match_test {
namespace {

using GameDefine::Board;
using GameDefine::ComputerLevel;
using GameDefine::Location;
using GameDefine::PlayerType;
using GameDefine::SavedMatch;
using GameDefine::SavedSeat;

// The current person steps one ball (the first with a free neighbour) and presses Done.
void StepAndFinish(MatchFixture& m) {
    BoardControl::PlayerState* seat = m.board().currentPlayer;
    ASSERT_NE(seat, nullptr);
    for (BallControl* ball : seat->balls) {
        const auto steps = m.board().map.FindNextOneMovePosition(ball->location);
        if (steps.empty()) continue;
        m.TapBall(ball->location);
        m.TapHole(steps.front());
        const auto settled = [&] { return !m.scene().centre->isBallMoving() && m.Shown(m.scene().interface.finishButton); };
        ASSERT_TRUE(m.RunUntil(settled, 2.0));
        m.Press(m.scene().interface.finishButton);
        ASSERT_TRUE(m.RunUntil([&] { return m.board().currentPlayer != seat || m.board().movingCount == 0; }, 1.0));
        return;
    }
    FAIL() << "no ball of seat " << seat->info.color << " can step";
}

SavedSeat SeatOn(int color, PlayerType type, const Board::Area& holes, int steps) {
    SavedSeat seat;
    seat.info = {color, type, ComputerLevel::normal};
    seat.balls = holes;
    seat.stepCount = steps;
    return seat;
}

TEST(MatchResume, APersonsTurnEndIsKeptAndTheMatchGoesOnFromItWithNoNewDraw) {
    SavedMatch saved;
    {
        MatchFixture first(Seats({kHuman, kEmpty, kHuman, kEmpty, kEmpty, kEmpty}));
        first.Open();
        // The opening keeps the match as it starts.
        ASSERT_EQ(saved_match::Load(), first.board().CaptureMatch());
        StepAndFinish(first);
        StepAndFinish(first);
        const auto kept = saved_match::Load();
        ASSERT_TRUE(kept);
        saved = *kept;
        EXPECT_EQ(saved, first.board().CaptureMatch());
        EXPECT_EQ(saved.currentSeat, first.board().currentPlayer->info.color);
        // Both seats have moved a ball off their base.
        for (const SavedSeat& seat : saved.seats) EXPECT_NE(seat.balls, first.board().board.BaseArea(seat.info.color));
    }
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        MatchOptions options = Seats({kHuman, kEmpty, kEmpty, kEmpty, kEmpty, kHuman});  // replaced by the save
        options.seed = seed;
        options.resume = saved;
        MatchFixture resumed(options);
        resumed.Open();
        BoardControl& board = resumed.board();
        ASSERT_NE(board.currentPlayer, nullptr) << seed;
        EXPECT_EQ(board.CaptureMatch(), saved) << seed;
        EXPECT_EQ(board.players.size(), 2u);
        EXPECT_EQ(board.movingCount, 0);
        EXPECT_EQ(board.lastMessageKey, "k_playerSelecting");
        EXPECT_TRUE(resumed.RunUntil([&] { return resumed.Shown(resumed.scene().interface.passButton); }, 1.0));
        EXPECT_TRUE(resumed.InvariantFailure().empty()) << resumed.InvariantFailure();
        // The resumed turn plays: the seat's ball moves and the next seat's count grows.
        StepAndFinish(resumed);
        const int next = board.currentPlayer->info.color;
        EXPECT_NE(next, saved.currentSeat);
        EXPECT_EQ(resumed.Seat(next)->stepCount, saved.seats[next == 0 ? 0 : 1].stepCount + 1);
    }
}

TEST(MatchResume, FinishedSeatsPlacesTheComputersAimAndTheRuleCarryOverAndTheEndDropsTheSave) {
    SavedMatch saved;
    saved.longJump = true;
    saved.currentSeat = 0;
    // Seat 0, a person, nine balls home and the tenth a step from target hole 9.
    SavedSeat person = SeatOn(0, PlayerType::Human, Board::basefixedArea[3], 29);
    person.balls[9] = {11, 12};
    // Seat 3 finished first.
    SavedSeat done = SeatOn(3, PlayerType::AI, Board::basefixedArea[0], 30);
    done.isCompleted = true;
    done.place = 1;
    // Seat 4, a computer, aims its last ball at target hole 9.
    SavedSeat computer = SeatOn(4, PlayerType::AI, Board::basefixedArea[1], 20);
    computer.balls[9] = {4, 4};
    computer.lastBall = 9;
    computer.lastTargetLocationIndex = 9;
    saved.seats = {person, done, computer};
    ASSERT_EQ(GameDefine::SavedMatchFault(saved), "");

    MatchOptions options;  // long jumps off
    options.resume = saved;
    MatchFixture m(options);
    m.Open();
    BoardControl& board = m.board();
    EXPECT_EQ(board.CaptureMatch(), saved);
    EXPECT_TRUE(GameStateManager::share()->LongJumpState());
    EXPECT_EQ(board.completedCount, 1);
    EXPECT_EQ(m.Seat(4)->lastBall, m.Seat(4)->balls[9]);
    EXPECT_EQ(m.Seat(4)->lastTargetLocationIndex, 9);

    m.TapBall({11, 12});
    m.TapHole(board.board.TargetArea(0)[9]);
    ASSERT_TRUE(m.RunUntil([&] { return board.results.size() == 3; }, 60.0));
    EXPECT_FALSE(engine::Prefs::Get().HasKey(saved_match::kStoreKey));
    const std::vector<BoardControl::SeatResult> expected{{0, 29, 2}, {3, 30, 1}, {4, 21, 3}};
    ASSERT_EQ(board.results.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(board.results[k].color, expected[k].color) << k;
        EXPECT_EQ(board.results[k].steps, expected[k].steps) << k;
        EXPECT_EQ(board.results[k].place, expected[k].place) << k;
    }
}

}  // namespace
}  // namespace match_test
