/*
 * Checks how one move is picked once the candidates are known. Each ball's candidates are first
 * cut to its nearest holes and put into a forward or a backward pool; a forward move is then
 * chosen by level, and backward rules apply when that pool is empty. Scripted draws make each
 * choice repeatable, and the recorded ranges show which group was drawn from. Because the found
 * pools hold pointers, several checks compare the entry itself and not just its path.
 */
#include <deque>

#include "search_fixture.hpp"

namespace {

using Draws = std::vector<std::pair<int, int>>;
constexpr ComputerLevel kLevels[] = {ComputerLevel::weak, ComputerLevel::normal, ComputerLevel::strong};

// Candidates made by hand live as long as the test program.
ComputerSearch::SolutionPtr Candidate(Path path, int original, int target, int jump) {
    // A deque keeps the addresses of its elements when more are added at the end, so pointers
    // returned earlier stay valid; a vector could move them.
    static std::deque<Solution> made;
    Solution& s = made.emplace_back(path.front(), Location{4, 0});
    // Moved only after path.front() has been read for the start above; the reverse order would
    // read an emptied path.
    s.path = std::move(path);
    s.originalDistance = original;
    s.targetDistance = target;
    s.jumpDistance = jump;
    return &s;
}

using MoveChoice = SearchTest;

TEST_F(MoveChoice, PerBallFilterKeepsTheNearestHolesAndAmongForwardOnesTheShortestJumps) {
    // A ball five from the target that can get to four.
    const auto farther = Candidate({{8, 8}, {9, 9}}, 5, 6, 1);
    const auto nearLong = Candidate({{8, 8}, {8, 4}}, 5, 4, 4);
    const auto nearShort = Candidate({{8, 8}, {7, 7}}, 5, 4, 1);
    const auto nearShortToo = Candidate({{8, 8}, {8, 7}}, 5, 4, 1);
    // A ball four from the target that cannot get nearer: all its nearest holes go backward,
    // whatever their jump length.
    const auto keepsFar = Candidate({{4, 4}, {12, 4}}, 4, 4, 8);
    const auto keepsNear = Candidate({{4, 4}, {5, 4}}, 4, 4, 1);
    const auto away = Candidate({{4, 4}, {4, 5}}, 4, 5, 1);

    search.BeginSeatSearch(3);
    // A ball without candidates must add nothing to either pool.
    search.FindTheNearestTargetSolution({});
    search.FindTheNearestTargetSolution({farther, nearLong, nearShort, nearShortToo});
    search.FindTheNearestTargetSolution({away, keepsFar, keepsNear});
    // Distance is compared first: 6 loses to 4. Among the three at 4, jump length 4 loses to 1,
    // and the two equals both stay in their order.
    EXPECT_EQ(search.forwardSolution(), (ComputerSearch::SolutionList{nearShort, nearShortToo}));
    // Keeping the distance at 4 counts as backward, so both stay despite jump lengths 8 and 1; the
    // hole at 5 is dropped.
    EXPECT_EQ(search.backwardSolution(), (ComputerSearch::SolutionList{keepsFar, keepsNear}));
}

TEST_F(MoveChoice, OneForwardCandidateIsPlayedWithoutAnyDraw) {
    Place({{8, 8}, {8, 7}, {9, 8}, {10, 7}});
    // Even weak and normal, which otherwise draw first to pick their way of playing, skip that
    // draw when the pool has one entry.
    for (const ComputerLevel level : kLevels) {
        search.SearchSeat(3, std::vector<Location>{{8, 8}}, level);
        EXPECT_EQ(Chosen(), (Path{{8, 8}, {8, 6}}));
    }
    EXPECT_TRUE(random.draws.empty());
}

// Opening of seats 0 and 3: seat 3's forward pool holds six jumps (displacement 2) followed by
// eight single steps.
TEST_F(MoveChoice, LevelsDrawARandomForwardEntryOrTheLongestDisplacement) {
    struct Case {
        ComputerLevel level;
        std::deque<int> script;
        Draws draws;
        std::size_t forwardIndex;  // of the entry played
    };
    // Weak and normal first draw from {0, 3}. Normal takes any of the 14 entries on 0 and one of
    // the six longest on 1 or 2; weak does the opposite, longest on 0 and any on 1 or 2. Strong
    // goes straight to the longest, and so does an unknown level such as 7.
    const Case cases[] = {
        {ComputerLevel::strong, {3}, {{0, 6}}, 3},
        {ComputerLevel::strong, {5}, {{0, 6}}, 5},
        {ComputerLevel::normal, {0, 11}, {{0, 3}, {0, 14}}, 11},
        {ComputerLevel::normal, {1, 4}, {{0, 3}, {0, 6}}, 4},
        {ComputerLevel::normal, {2, 0}, {{0, 3}, {0, 6}}, 0},
        {ComputerLevel::weak, {1, 9}, {{0, 3}, {0, 14}}, 9},
        {ComputerLevel::weak, {2, 13}, {{0, 3}, {0, 14}}, 13},
        {ComputerLevel::weak, {0, 2}, {{0, 3}, {0, 6}}, 2},
        {static_cast<ComputerLevel>(7), {1}, {{0, 6}}, 1},
    };
    PlaceBaseArea(0);
    PlaceBaseArea(3);
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(static_cast<int>(c.level)));
        // Replaces the script and clears the recorded ranges, so each case is judged on its own
        // draws.
        random = {c.script, {}};
        search.SearchSeat(3, BaseArea(3), c.level);
        ASSERT_EQ(search.forwardSolution().size(), 14u);
        EXPECT_EQ(random.draws, c.draws);
        ASSERT_EQ(search.finalSolution().size(), 1u);
        EXPECT_EQ(search.finalSolution().front(), search.forwardSolution()[c.forwardIndex]);
    }
}

TEST_F(MoveChoice, StrongPlaysTheLongerOfTwoDisplacements) {
    rule.enabled = true;
    // (8,12) long-jumps over (8,10) to (8,8): displacement 4. (12,12) long-jumps over (12,9) to
    // (12,6): displacement 6. Both end 8 steps from the tip (4,0).
    Place({{8, 12}, {8, 10}, {12, 12}, {12, 9}});
    search.SearchSeat(3, std::vector<Location>{{8, 12}, {12, 12}}, ComputerLevel::strong);
    ASSERT_EQ(Paths(search.forwardSolution()), (std::vector<Path>{{{8, 12}, {8, 8}}, {{12, 12}, {12, 6}}}));
    EXPECT_EQ(search.forwardSolution()[0]->jumpDistance, 4);
    EXPECT_EQ(search.forwardSolution()[1]->jumpDistance, 6);
    EXPECT_EQ(Chosen(), (Path{{12, 12}, {12, 6}}));
    // Narrowing to the longest displacement leaves one entry, yet a draw over {0, 1} is still
    // made, unlike the case of a pool that had one entry from the start.
    EXPECT_EQ(random.draws, (Draws{{0, 1}}));
}

// Seat 3 aims at (4,0); the other balls belong to other seats.
// Ball A on (4,2), two from the tip, can only move to (5,3) or (4,3), three away.
// Ball B on (7,3), three away, can only keep its distance by a step to (6,3).
// Ball C on (4,3), three away, can only move four away, to (5,4) or (4,4).
TEST_F(MoveChoice, BackwardRulesWhenNoBallGetsNearer) {
    struct Case {
        const char* name;
        std::vector<Location> others;
        std::vector<Location> seat;
        bool deepCornerFilled;
        int drawn;
        Draws draws;
        Path played;
        bool asksDeepCorner;
    };
    const std::vector<Location> aroundA = {{4, 0}, {4, 1}, {5, 1}, {5, 2}, {6, 2}};
    const std::vector<Location> aroundC = {{4, 1}, {4, 2}, {5, 3}, {6, 3}};
    // While the deep corner is open, moves of a ball two from the tip are preferred, even ones
    // that lead away: A's two moves are drawn from and B's is not. Once it is filled, moves that
    // keep the distance remain, so B plays, or the seat passes if there are none. With C alone,
    // three away, the corner is not asked about and its two moves are drawn from.
    const std::vector<Case> cases = {
        {"two away, corner open", {{4, 0}, {4, 1}, {5, 1}}, {{5, 2}}, false, 1, {{0, 2}}, {{5, 2}, {6, 2}}, true},
        {"two away backward, corner open", aroundA, {{4, 2}, {7, 3}}, false, 1, {{0, 2}}, {{4, 2}, {4, 3}}, true},
        {"corner filled: keep distance", aroundA, {{4, 2}, {7, 3}}, true, 0, {{0, 1}}, {{7, 3}, {6, 3}}, true},
        {"three away", aroundC, {{4, 3}}, true, 1, {{0, 2}}, {{4, 3}, {4, 4}}, false},
        {"corner filled, nothing else: pass", aroundA, {{4, 2}}, true, 0, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The outcome must be the same at every level, since levels matter only for forward moves.
        for (const ComputerLevel level : kLevels) {
            live.CreateEmptyBoard(lattice.board());
            Place(c.others);
            Place(c.seat);
            random = {{c.drawn}, {}};
            deepCornerFilled = c.deepCornerFilled;
            askedSeats.clear();
            search.SearchSeat(3, c.seat, level);
            EXPECT_TRUE(search.forwardSolution().empty());
            EXPECT_EQ(random.draws, c.draws);
            EXPECT_EQ(Chosen(), c.played);
            // The corner is asked about at most once per search, and for the moving seat.
            EXPECT_EQ(askedSeats, c.asksDeepCorner ? std::vector<int32_t>{3} : std::vector<int32_t>{});
        }
    }
}

TEST_F(MoveChoice, EndGameAimsAtTheGivenTargetHoleAtStrongLevel) {
    // With long jumps off, the lone ball on (8,8) has nothing to hop over, so its candidates are
    // single steps.
    rule.enabled = false;
    // Index of the one target hole left empty; the search must aim at it and not at the tip.
    const int missing = 4;
    for (int seat = 0; seat < 6; ++seat) {
        SCOPED_TRACE("seat " + std::to_string(seat));
        const auto& target = lattice.board().TargetArea(seat);
        live.CreateEmptyBoard(lattice.board());
        for (int k = 0; k < 10; ++k) {
            if (k != missing) {
                live.AddBallOnBoard(target[k]);
            }
        }
        live.AddBallOnBoard({8, 8});
        random = {{1}, {}};
        search.SearchLastBall(seat, {8, 8}, missing);

        EXPECT_EQ(search.playerID(), seat);
        ASSERT_EQ(search.forwardSolution().size(), 2u);  // two steps bring the ball nearer
        EXPECT_EQ(random.draws, (Draws{{0, 2}}));        // no level draw, only the tie-break
        ASSERT_EQ(search.finalSolution().size(), 1u);
        const auto& played = *search.finalSolution().front();
        EXPECT_EQ(&played, search.forwardSolution()[1]);
        EXPECT_EQ(played.targetLocation, target[missing]);
        EXPECT_EQ(played.originalDistance, live.DistanceBetween(target[missing], {8, 8}));
        // A single step shortens the distance by exactly one.
        EXPECT_EQ(played.targetDistance, played.originalDistance - 1);
    }
}

TEST_F(MoveChoice, DisplaySolutionWritesOneLinePerEntryOnlyWithDebugInfo) {
    Place({{8, 8}, {8, 7}, {9, 8}, {10, 7}});
    search.BeginSeatSearch(3);
    search.SearchBall({8, 8}, {4, 0});
    search.DisplaySolution(search.foundSolution(), false);
    EXPECT_TRUE(lines.empty());
    search.DisplaySolution(search.foundSolution(), true);
    // Seven candidates give seven recorded strings; the break inside an entry's text does not
    // split it.
    ASSERT_EQ(lines.size(), 7u);
    // "Step" counts hops, so a path of three holes shows 2.
    EXPECT_EQ(lines.back(), "(8,8)->(10,8)->(10,6)-> Step : 2\nJumpLength : 4 , TargetDistance : 6");
}

}  // namespace
