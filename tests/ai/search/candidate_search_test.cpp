/*
 * Checks which candidate moves the search lists for a ball, and in what order, with the long-jump
 * rule both off and on. Small hand-made boards pin exact lists; shuffled boards compare the search
 * with a flood fill over the board map and with a search made afresh. The last tests run a whole
 * seat, where the balls' candidates are gathered into the forward and backward pools. Tests that
 * call SearchBall directly call BeginSeatSearch first, while SearchSeat is called on its own.
 */
#include <algorithm>
#include <random>
#include <set>

#include "search_fixture.hpp"

namespace {

using GameDefine::BoardMapData;

class CandidateSearch : public SearchTest, public ::testing::WithParamInterface<bool> {
protected:
    // The base constructor has already handed the live map a pointer to rule, so setting the flag
    // here still takes effect for the test body.
    CandidateSearch() { rule.enabled = GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(LongJump, CandidateSearch, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "on" : "off"; });

TEST_P(CandidateSearch, ListsStepsThenJumpChainsInDiscoveryOrder) {
    // Steps to (9,8) and (8,7) are blocked, which leaves four. Those two balls can be hopped, to
    // (10,8) and (8,6), and from (10,8) the ball on (10,7) gives a second hop to (10,6).
    Place({{8, 8}, {8, 7}, {9, 8}, {10, 7}});
    search.BeginSeatSearch(3);
    search.SearchBall({8, 8}, {4, 0});

    struct Expected { Path path; int jump; int target; };
    const std::vector<Expected> expected = {
        {{{8, 8}, {7, 8}}, 1, 8},          {{{8, 8}, {7, 7}}, 1, 7},  {{{8, 8}, {9, 9}}, 1, 9},
        {{{8, 8}, {8, 9}}, 1, 9},          {{{8, 8}, {10, 8}}, 2, 8}, {{{8, 8}, {8, 6}}, 2, 6},
        {{{8, 8}, {10, 8}, {10, 6}}, 4, 6},
    };
    const auto& found = search.foundSolution();
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(found[k]->ToString());
        EXPECT_EQ(found[k]->path, expected[k].path);
        EXPECT_EQ(found[k]->jumpDistance, expected[k].jump);
        EXPECT_EQ(found[k]->targetDistance, expected[k].target);
        EXPECT_EQ(found[k]->originalDistance, 8);
        EXPECT_EQ(found[k]->targetLocation, Location(4, 0));
    }
    // (8,6) and (10,6) are both 6 from the target, down from 8; of such equals the shorter jump
    // stays, so jump length 2 beats 4.
    EXPECT_EQ(Paths(search.forwardSolution()), (std::vector<Path>{{{8, 8}, {8, 6}}}));
    EXPECT_TRUE(search.backwardSolution().empty());

    // The search map lacks the moving ball; the visited marks keep it and every landing.
    EXPECT_FALSE(search.map().hasBallOnBoard({8, 8}));
    for (const Location l : {Location{8, 8}, Location{10, 8}, Location{8, 6}, Location{10, 6}}) {
        EXPECT_TRUE(search.checkedMap().hasBallOnBoard(l)) << l;
    }
    // Searching must leave the live map alone: the ball still stands on its start and none has
    // appeared on a landing.
    EXPECT_TRUE(live.hasBallOnBoard({8, 8}));
    EXPECT_FALSE(live.hasBallOnBoard({10, 6}));
}

TEST_P(CandidateSearch, LongJumpLandingsTakePartInChains) {
    Place({{8, 8}, {8, 10}, {6, 12}});
    search.BeginSeatSearch(3);
    search.SearchBall({8, 8}, {4, 0});

    std::vector<Path> expected = {{{8, 8}, {7, 8}}, {{8, 8}, {9, 8}}, {{8, 8}, {7, 7}},
                                  {{8, 8}, {9, 9}}, {{8, 8}, {8, 7}}, {{8, 8}, {8, 9}}};
    // With the rule on, (8,10) is two cells away and is jumped to the hole two cells beyond it,
    // (8,12). From there (6,12), again two cells away, leads to (4,12).
    if (GetParam()) {
        expected.push_back({{8, 8}, {8, 12}});
        expected.push_back({{8, 8}, {8, 12}, {4, 12}});
    }
    EXPECT_EQ(Paths(search.foundSolution()), expected);
    // The first six entries are the single steps under either rule setting, so this holds whether
    // or not the two chains follow.
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(search.foundSolution()[k]->jumpDistance, 1);
    }
}

// Every hole a chain can reach is listed once, with a path of real hops, never the start hole;
// steps come first, and no step destination is ever a chain destination (hops move two cells
// per axis unit, steps one).
TEST_P(CandidateSearch, ChainsReachEachReachableHoleExactlyOnce) {
    std::vector<Location> holes;
    for (const auto* hole : lattice.board().allHoles()) {
        holes.push_back(hole->HoleLocation());
    }
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 shuffle(seed);
        // The vector is not put back in order between rounds, so a seed's layout also depends on
        // the seeds before it; running one seed alone gives another board.
        std::shuffle(holes.begin(), holes.end(), shuffle);
        live.CreateEmptyBoard(lattice.board());
        // The first 45 shuffled holes get balls, so holes[0], used as the start below, is sure to
        // hold one.
        Place({holes.begin(), holes.begin() + 45});
        const Location start = holes[0];

        search.BeginSeatSearch(3);
        search.SearchBall(start, {4, 0});

        BoardMapData without;
        without.CopyBoardMap(live);
        // The moving ball leaves its hole before the hops are worked out; otherwise a chain could
        // hop over its own starting place.
        without.DeleteBallOnBoard(start);
        const BoardMapData::MovePositions steps = without.FindNextOneMovePosition(start);
        // An independent flood fill over jump landings. A hole joins the frontier only when it is
        // newly inserted, so boards with circular hop routes still end the loop; the start is kept
        // out because returning to it is no move.
        std::set<std::pair<int, int>> reachable;
        std::vector<Location> frontier = {start};
        while (!frontier.empty()) {
            const Location from = frontier.back();
            frontier.pop_back();
            for (const Location& to : without.FindNextJumpPosition(from).landings) {
                if (to != start && reachable.insert({to.i, to.y}).second) {
                    frontier.push_back(to);
                }
            }
        }

        const auto& found = search.foundSolution();
        ASSERT_EQ(found.size(), steps.size() + reachable.size());
        std::set<std::pair<int, int>> listed;
        for (std::size_t k = 0; k < found.size(); ++k) {
            const Path& path = found[k]->path;
            // The leading entries must match the steps in the order the map returns them;
            // everything after them is a chain.
            if (k < steps.size()) {
                EXPECT_EQ(path, (Path{start, steps[k]}));
                continue;
            }
            // A failed insert means the same hole was listed by two chains.
            EXPECT_TRUE(listed.insert({path.back().i, path.back().y}).second) << found[k]->ToString();
            for (std::size_t hop = 1; hop < path.size(); ++hop) {
                // Each hop is checked from the hole before it, so a path with the right end but an
                // impossible link fails too.
                const auto landings = without.FindNextJumpPosition(path[hop - 1]).landings;
                EXPECT_NE(std::find(landings.begin(), landings.end(), path[hop]), landings.end())
                    << found[k]->ToString();
            }
            EXPECT_EQ(std::find(steps.begin(), steps.end(), path.back()), steps.end());
        }
        EXPECT_EQ(listed, reachable);
    }
}

// One seat's search reuses its maps from ball to ball; each ball must still list exactly what a
// search made afresh for it lists, also when the live map changes between two balls.
TEST_P(CandidateSearch, EachBallOfASeatListsWhatAFreshSearchLists) {
    std::vector<Location> holes;
    for (const auto* hole : lattice.board().allHoles()) {
        holes.push_back(hole->HoleLocation());
    }
    for (unsigned seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 shuffle(seed);
        std::shuffle(holes.begin(), holes.end(), shuffle);
        live.CreateEmptyBoard(lattice.board());
        Place({holes.begin(), holes.begin() + 40});

        search.BeginSeatSearch(3);
        for (std::size_t k = 0; k < 12; ++k) {
            // holes[20] is occupied and holes[100] empty, as just the first 40 hold balls, and
            // neither is among the twelve balls searched. The remaining six searches must
            // therefore see the moved ball without a new BeginSeatSearch.
            if (k == 6) {
                live.MoveBallOnBoard(holes[20], holes[100]);  // between two balls of the seat
            }
            const Location ball = holes[k];
            search.SearchBall(ball, {4, 0});
            // Built from the current live map for each ball, so it carries no marks from earlier
            // balls.
            ComputerSearch fresh([](int a, int) { return a; }, [](int32_t) { return false; });
            fresh.ConfigBoard(lattice.board(), live);
            fresh.BeginSeatSearch(3);
            fresh.SearchBall(ball, {4, 0});
            ASSERT_EQ(Paths(search.foundSolution()), Paths(fresh.foundSolution())) << "ball " << k;
            // Comparing both maps hole by hole exposes marks left by an earlier ball even when
            // they happen not to change the list.
            for (const auto* hole : lattice.board().allHoles()) {
                const Location l = hole->HoleLocation();
                ASSERT_EQ(search.map().hasBallOnBoard(l), fresh.map().hasBallOnBoard(l)) << l;
                ASSERT_EQ(search.checkedMap().hasBallOnBoard(l), fresh.checkedMap().hasBallOnBoard(l)) << l;
            }
        }
    }
}

TEST_P(CandidateSearch, OpeningForwardPoolOfSeatThree) {
    PlaceBaseArea(0);
    PlaceBaseArea(3);
    search.SearchSeat(3, BaseArea(3), ComputerLevel::strong);

    // Balls in row 14 cannot step into the full row 13, so they hop over it to row 12; balls in
    // row 13 step there. All end 12 from the tip, and the entries of row 14 come first.
    const std::vector<Path> jumps = {
        {{10, 14}, {8, 12}}, {{10, 14}, {10, 12}}, {{11, 14}, {9, 12}},
        {{11, 14}, {11, 12}}, {{12, 14}, {10, 12}}, {{12, 14}, {12, 12}},
    };
    std::vector<Path> expected = jumps;
    for (const Path& step : std::vector<Path>{{{9, 13}, {8, 12}},  {{9, 13}, {9, 12}},  {{10, 13}, {9, 12}},
                                              {{10, 13}, {10, 12}}, {{11, 13}, {10, 12}}, {{11, 13}, {11, 12}},
                                              {{12, 13}, {11, 12}}, {{12, 13}, {12, 12}}}) {
        expected.push_back(step);
    }
    EXPECT_EQ(Paths(search.forwardSolution()), expected);
    for (const auto& s : search.forwardSolution()) {
        EXPECT_EQ(s->targetDistance, 12);
        EXPECT_EQ(s->jumpDistance, s->path[0].y == 14 ? 2 : 1);
    }
    // Strong plays one of the six jumps, drawn at random.
    EXPECT_EQ(random.draws, (std::vector<std::pair<int, int>>{{0, 6}}));
    EXPECT_EQ(Chosen(), jumps[0]);
}

TEST_P(CandidateSearch, ABallOnTheTargetTipIsNeverSearched) {
    Place({{4, 0}, {8, 8}});
    search.SearchSeat(3, std::vector<Location>{{4, 0}, {8, 8}}, ComputerLevel::strong);
    for (const auto& s : search.foundSolution()) {
        EXPECT_EQ(s->startLocation(), Location(8, 8));
    }
    // The pools gather candidates from all balls of the seat, while the found list holds those of
    // one ball, so the pools are checked as well.
    for (const auto* pool : {&search.forwardSolution(), &search.backwardSolution()}) {
        for (const auto& s : *pool) {
            EXPECT_NE(s->startLocation(), Location(4, 0));
        }
    }
}

TEST_P(CandidateSearch, ASeatWithEveryBallBlockedPasses) {
    // Seat 3's own tip holds a ball hemmed in by balls whose landings are taken; the other ball
    // stands on the target tip.
    Place({{4, 0}, {12, 16}, {11, 15}, {12, 15}, {10, 14}, {12, 14}});
    // Weak would normally start with a level draw; passing must happen before any draw, so the
    // recorded list stays empty.
    search.SearchSeat(3, std::vector<Location>{{4, 0}, {12, 16}}, ComputerLevel::weak);
    EXPECT_TRUE(search.foundSolution().empty());
    EXPECT_TRUE(search.isNoFoundSolution());
    EXPECT_TRUE(random.draws.empty());
}

}  // namespace
