/*
 * Plays whole matches between computer seats and checks how they end, that a seed repeats its
 * match, and that memory stays level from one match to the next. Seat checks and the summary are
 * tested on hand-made data without a running program. A fixture then starts a real match, spoils
 * the board map or a seat's balls, and expects the invariant check to name the damage. Tests that
 * play need a ProgramRig alive for as long as they do.
 */
#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/harness/match_simulator.hpp"
#include "app/harness/scene_probe.hpp"
#include "match/board_control.hpp"
#include "match/match_invariants.hpp"
#include "program_rig.hpp"
#include "scene/ball_control.hpp"

namespace {

// Seat codes as the settings and SimulationProblem take them; a test below also uses 0, which is
// refused, and 1, which is accepted.
constexpr int kStrong = 2;
constexpr int kWeak = 3;
constexpr int kEmpty = 4;

// Match number n plays with seed firstSeed + n - 1, so with 5 here match 1 has seed 5 and match 3
// has seed 7.
SimulationSettings TwoStrongComputers() {
    SimulationSettings settings;
    settings.seats = {kStrong, kEmpty, kEmpty, kStrong, kEmpty, kEmpty};
    settings.firstSeed = 5;
    settings.maxTurns = 2000;
    return settings;
}

TEST(MatchSimulator, TwoStrongComputersEndTheirMatchTheSameWayForTheSameSeed) {
    // The simulator is not handed the rig; it stands here for the program it sets up and must
    // outlive the matches.
    ProgramRig rig;
    const MatchSimulator simulator(TwoStrongComputers());
    const MatchOutcome first = simulator.PlayMatch(1);
    ASSERT_EQ(first.end, MatchOutcome::End::Ended) << DescribeMatch(first);
    EXPECT_EQ(first.seed, 5u);
    ASSERT_EQ(first.seats.size(), 2u);
    for (const SeatOutcome& seat : first.seats) {
        EXPECT_TRUE(seat.finished);
        EXPECT_GT(seat.turns, 15);  // ten balls cross the board
    }
    EXPECT_LT(first.turns, 2000);
    EXPECT_EQ(first.turns, first.seats[0].turns + first.seats[1].turns);
    EXPECT_NE(DescribeMatch(first).find("ended after"), std::string::npos);

    // The same number means the same seed. The program is not set up again in between, so anything
    // the first match left behind that changed play would show here.
    const MatchOutcome again = simulator.PlayMatch(1);
    EXPECT_EQ(again.turns, first.turns);
    EXPECT_EQ(again.seats[0].turns, first.seats[0].turns);
    EXPECT_DOUBLE_EQ(again.gameSeconds, first.gameSeconds);
}

TEST(MatchSimulator, AMatchPastTheTurnLimitStalls) {
    ProgramRig rig;
    SimulationSettings settings = TwoStrongComputers();
    settings.seats = {kStrong, kWeak, kEmpty, kEmpty, kEmpty, kEmpty};
    settings.maxTurns = 12;
    const MatchOutcome outcome = MatchSimulator(settings).PlayMatch(3);
    EXPECT_EQ(outcome.seed, 7u);
    EXPECT_EQ(outcome.end, MatchOutcome::End::Stalled);
    EXPECT_EQ(outcome.turns, 12);
    // The two seats take turns, so neither can be more than one turn ahead when the limit of 12
    // cuts the match off.
    EXPECT_NEAR(outcome.seats[0].turns, outcome.seats[1].turns, 1);
    EXPECT_NE(DescribeSummary({outcome}).find("0 ended, 1 stalled"), std::string::npos);
}

// What one match builds (its scene, sounds, art) goes when it ends: after a few matches to
// settle, the heap in use stays where it was over a few dozen more.
TEST(MatchSimulator, MemoryInUseDoesNotGrowFromMatchToMatch) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's allocator keeps the heap out of glibc's figures";
#elif defined(__GLIBC__)
    ProgramRig rig;
    SimulationSettings settings = TwoStrongComputers();
    settings.maxTurns = 4;  // each match stalls soon: the scene is built and torn down all the same
    const MatchSimulator simulator(settings);
    // The figure is unsigned. As a double, a heap that shrank gives a negative difference instead
    // of wrapping to a huge one.
    const auto inUse = [] { return static_cast<double>(mallinfo2().uordblks); };
    constexpr int kSettle = 5;
    constexpr int kMeasured = 30;
    for (int number = 1; number <= kSettle; ++number) simulator.PlayMatch(number);
    const double settled = inUse();
    for (int number = kSettle + 1; number <= kSettle + kMeasured; ++number) {
        // With four turns a match is expected to stall; only a broken one would make the
        // measurement worthless.
        ASSERT_NE(simulator.PlayMatch(number).end, MatchOutcome::End::Broken);
    }
    // An average, so one late allocation does not fail the test: the bound of 16 KiB a match
    // allows 480 KiB over all 30.
    const double perMatch = (inUse() - settled) / kMeasured;
    EXPECT_LT(perMatch, 16.0 * 1024) << "the heap grew by " << perMatch / 1024 << " KiB a match";
#else
    GTEST_SKIP() << "the heap in use is read through glibc";
#endif
}

// An empty answer means the seats can be played. The first row fails for its seat code 0, the
// second for having no seats at all.
TEST(MatchSimulator, PlaysComputerSeatsOnly) {
    EXPECT_NE(SimulationProblem({0, kEmpty, kEmpty, kStrong, kEmpty, kEmpty}), "");
    EXPECT_NE(SimulationProblem({kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty}), "");
    EXPECT_EQ(SimulationProblem({kEmpty, 1, kWeak, kStrong, kEmpty, kEmpty}), "");
}

TEST(MatchSimulator, TheSummaryAveragesFinishedSeatsByLevel) {
    using GameDefine::ComputerLevel;
    // The end is left at its default, which the summary counts as ended.
    MatchOutcome a;
    a.seats = {{0, ComputerLevel::strong, 30, true}, {3, ComputerLevel::weak, 50, true}};
    MatchOutcome b;
    b.end = MatchOutcome::End::Stalled;
    // The unfinished seat's 900 turns stay out of the mean: weak is 50.0 from one seat, not 475,
    // while strong is (30 + 40) / 2 = 35.0.
    b.seats = {{0, ComputerLevel::strong, 40, true}, {3, ComputerLevel::weak, 900, false}};
    EXPECT_EQ(DescribeSummary({a, b}),
              "summary: 2 matches, 1 ended, 1 stalled; mean turns to finish per seat: strong 35.0 (2 seats "
              "finished, 0 not), weak 50.0 (1 seats finished, 1 not)");
}

// A running match whose bookkeeping a test may spoil.
class Invariants : public ::testing::Test {
protected:
    void SetUp() override {
        rig.Run("seats strong none none strong none none\nwait 4");
        match = FindInScene<BoardControl>();
        ASSERT_NE(match, nullptr);
        // The match must start without a breach, so that whatever a test finds comes from its own
        // damage.
        ASSERT_EQ(CheckMatchInvariants(*match), std::vector<std::string>{});
    }
    // Looks for one breach among possibly several, since a single change can break more than one
    // rule.
    static bool Says(const std::vector<std::string>& breaches, const std::string& text) {
        for (const auto& b : breaches) {
            if (b.find(text) != std::string::npos) return true;
        }
        return false;
    }

    ProgramRig rig;
    BoardControl* match = nullptr;
};

TEST_F(Invariants, AMapThatLosesABallIsCaught) {
    const GameDefine::Location at = match->players[0].balls[3]->location;
    match->map.DeleteBallOnBoard(at);
    EXPECT_TRUE(Says(CheckMatchInvariants(*match), "the map holds 0 at " + at.key() + " where 1 belongs"));
}

TEST_F(Invariants, AMapWithABallWhereNoneStandsIsCaught) {
    // Hole 8,8 is on the board and free, so 0 belongs there; 0,0 is off the board, which the map
    // marks with -1. The first breach is still present at the second check.
    match->map.AddBallOnBoard({8, 8});
    EXPECT_TRUE(Says(CheckMatchInvariants(*match), "the map holds 1 at 8,8 where 0 belongs"));
    match->map.AddBallOnBoard({0, 0});
    EXPECT_TRUE(Says(CheckMatchInvariants(*match), "the map holds 1 at 0,0 where -1 belongs"));
}

TEST_F(Invariants, TwoBallsOnOneHoleAndAMissingBallAreCaught) {
    BallControl* moved = match->players[1].balls[0];
    const GameDefine::Location left = moved->location;
    // Only the ball's own location changes. The map keeps its 1 on the hole that was left, so both
    // breaches come from this one line.
    moved->location = match->players[1].balls[1]->location;
    const auto breaches = CheckMatchInvariants(*match);
    EXPECT_TRUE(Says(breaches, "2 balls stand on hole " + moved->location.key()));
    EXPECT_TRUE(Says(breaches, "the map holds 1 at " + left.key() + " where 0 belongs"));

    moved->location = left;
    match->players[0].balls.pop_back();
    EXPECT_TRUE(Says(CheckMatchInvariants(*match), "seat 0 has 9 balls"));
}

}  // namespace
