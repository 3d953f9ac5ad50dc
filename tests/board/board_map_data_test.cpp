/*
 * Checks the 17 by 17 cell map of the star board: its marks, the single steps and jumps it lists,
 * and the distances it measures. The fixture fills a map from the lattice and hands it a rule
 * object whose flag the tests flip between queries. Small cases compare with hand-worked lists;
 * the large ones compare with an independent reckoning, a hex distance formula or a walk hole by
 * hole. Lists are compared with their order, so the order of directions is part of what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "board/board_map_data.hpp"
#include "board/lattice_board.hpp"

using namespace GameDefine;

namespace {

// The map asks this object on demand, so changing `enabled` takes effect at the next query without
// setting the source again.
class SwitchableRule : public JumpRuleSource {
public:
    bool LongJumpEnabled() const override { return enabled; }
    bool enabled = true;
};

class BoardMapDataTest : public ::testing::Test {
protected:
    BoardMapDataTest() {
        map.CreateEmptyBoard(lattice.board());
        map.SetJumpRuleSource(&rule);
    }
    // Adds to the balls already there; nothing is cleared first.
    void Place(std::initializer_list<Location> balls) {
        for (const Location& l : balls) {
            map.AddBallOnBoard(l);
        }
    }

    LatticeBoard lattice;
    // The map is given this object's address, so it is declared before the map and thus destroyed
    // after it.
    SwitchableRule rule;
    BoardMapData map;
};

// Uses no fixture, because the fixture's constructor would already have filled the map and set a
// rule source.
TEST(BoardMapDataFresh, HasNoHolesAndLongJumpsByDefault) {
    const BoardMapData fresh;
    EXPECT_FALSE(fresh.isOnBoard({8, 8}));
    EXPECT_EQ(fresh.data()[8][8], BoardMapData::noHole);
    EXPECT_TRUE(fresh.LongJumpEnabled());
}

TEST_F(BoardMapDataTest, CreateEmptyBoardMarksHolesEmptyAndOtherCellsMinusOne) {
    for (int i = 0; i < 17; ++i) {
        for (int y = 0; y < 17; ++y) {
            // A cell holds -1 for no hole, 0 for an empty hole and 1 for a ball.
            const int expected = lattice.board().ContainHole({i, y}) ? 0 : -1;
            ASSERT_EQ(map.data()[i][y], expected) << i << "," << y;
        }
    }
}

TEST_F(BoardMapDataTest, OnBoardAndBallTests) {
    Place({{8, 8}});
    EXPECT_TRUE(map.isOnBoard({8, 8}));
    EXPECT_TRUE(map.isOnBoard({8, 9}));
    // {0, 0} lies inside the grid but is no hole; the other three have an index outside 0 to 16.
    // Both kinds must read as off the board.
    for (const Location outside : {Location{-1, 5}, Location{17, 5}, Location{0, 0}, Location{5, 17}}) {
        EXPECT_FALSE(map.isOnBoard(outside)) << outside;
        EXPECT_FALSE(map.hasBallOnBoard(outside)) << outside;
    }
    EXPECT_TRUE(map.hasBallOnBoard({8, 8}));
    map.MoveBallOnBoard({8, 8}, {9, 9});
    EXPECT_FALSE(map.hasBallOnBoard({8, 8}));
    EXPECT_TRUE(map.hasBallOnBoard({9, 9}));
    map.DeleteBallOnBoard({9, 9});
    // Deleting must leave 0, the mark of an empty hole, and not -1, which would take the hole off
    // the board.
    EXPECT_EQ(map.data()[9][9], 0);
    map.AddBallOnBoard({0, 0});  // scratch marks may go on any cell of the grid
    EXPECT_EQ(map.data()[0][0], 1);
    map.AddBallOnBoard({-1, 20});  // outside the grid: ignored
}

TEST_F(BoardMapDataTest, CopyIsIndependentAndKeepsTheRuleSource) {
    Place({{8, 8}, {4, 0}});
    BoardMapData copy;
    copy.CopyBoardMap(map);
    // Each map loses a different ball and must still show the one the other lost, which fails if
    // the two share their cells.
    copy.DeleteBallOnBoard({8, 8});
    map.DeleteBallOnBoard({4, 0});
    EXPECT_TRUE(map.hasBallOnBoard({8, 8}));
    EXPECT_TRUE(copy.hasBallOnBoard({4, 0}));
    // The flag changes after the copy was made, so the copy must hold the source itself and not
    // the answer it gave at that time.
    rule.enabled = false;
    EXPECT_FALSE(copy.LongJumpEnabled());
}

TEST_F(BoardMapDataTest, SingleStepsListFreeNeighboursInAxisOrder) {
    using Steps = BoardMapData::MovePositions;
    // The tip of the star has only two neighbours that are holes; the other four directions leave
    // the board.
    EXPECT_EQ(map.FindNextOneMovePosition({4, 0}), (Steps{{5, 1}, {4, 1}}));
    // The order is i alone, then i and y together, then y alone, with the minus sense first on
    // each. Callers that compare lists depend on it.
    EXPECT_EQ(map.FindNextOneMovePosition({8, 8}), (Steps{{7, 8}, {9, 8}, {7, 7}, {9, 9}, {8, 7}, {8, 9}}));
    Place({{9, 8}, {8, 7}});
    // Occupied neighbours drop out and the rest keep their order.
    EXPECT_EQ(map.FindNextOneMovePosition({8, 8}), (Steps{{7, 8}, {7, 7}, {9, 9}, {8, 9}}));
}

// A jump lands as far beyond the bridge as the start is before it. From {4, 8} over {7, 8} the gap
// is 3, so the landing is {10, 8}, and {5, 8}, {6, 8}, {8, 8} and {9, 8} must be empty too. A ball
// on {9, 8} therefore spoils the jump even though the landing is free.
TEST_F(BoardMapDataTest, JumpsWithAndWithoutTheLongJumpRule) {
    struct Case {
        const char* name;
        std::vector<Location> balls;
        Location start;
        bool longJump;
        // Landings and bridges run in parallel: the bridge at an index is the ball jumped to reach
        // the landing at that index.
        BoardMapData::MovePositions landings;
        BoardMapData::MovePositions bridges;
    };
    const std::vector<Case> cases = {
        {"adjacent bridge", {{4, 1}}, {4, 0}, false, {{4, 2}}, {{4, 1}}},
        {"landing taken", {{4, 1}, {4, 2}}, {4, 0}, true, {}, {}},
        {"far bridge, rule off", {{7, 8}}, {4, 8}, false, {}, {}},
        {"far bridge, rule on", {{7, 8}}, {4, 8}, true, {{10, 8}}, {{7, 8}}},
        {"ball beyond the bridge, rule off", {{7, 8}, {9, 8}}, {4, 8}, false, {}, {}},
        {"ball beyond the bridge, rule on", {{7, 8}, {9, 8}}, {4, 8}, true, {}, {}},
        {"landing off the board", {{11, 8}}, {8, 8}, true, {}, {}},
        {"all six senses in order",
         {{7, 8}, {9, 8}, {7, 7}, {9, 9}, {8, 7}, {8, 9}},
         {8, 8},
         false,
         {{6, 8}, {10, 8}, {6, 6}, {10, 10}, {8, 6}, {8, 10}},
         {{7, 8}, {9, 8}, {7, 7}, {9, 9}, {8, 7}, {8, 9}}},
        {"long jumps in several senses",
         {{6, 8}, {10, 10}, {8, 10}},
         {8, 8},
         true,
         {{4, 8}, {12, 12}, {8, 12}},
         {{6, 8}, {10, 10}, {8, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new board for each case keeps balls of earlier cases out; the rule object is shared,
        // so its flag is set every time.
        BoardMapData board;
        board.CreateEmptyBoard(lattice.board());
        board.SetJumpRuleSource(&rule);
        rule.enabled = c.longJump;
        for (const Location& l : c.balls) {
            board.AddBallOnBoard(l);
        }
        const BoardMapData::JumpPositions jumps = board.FindNextJumpPosition(c.start);
        EXPECT_EQ(jumps.landings, c.landings);
        EXPECT_EQ(jumps.bridges, c.bridges);
    }
}

// A start just outside the grid still reaches the holes next to it; one further out reaches none.
TEST_F(BoardMapDataTest, StartsOutsideTheGrid) {
    Place({{0, 4}});
    // The ball on {0, 4} is next to the start, so this is a plain jump of gap 1 that lands on {1,
    // 4}.
    EXPECT_EQ(map.FindNextJumpPosition({-1, 4}).landings, (BoardMapData::MovePositions{{1, 4}}));
    EXPECT_EQ(map.FindNextJumpPosition({-1, 4}).bridges, (BoardMapData::MovePositions{{0, 4}}));
    map.DeleteBallOnBoard({0, 4});
    // With the ball gone the same cell becomes a single step.
    EXPECT_EQ(map.FindNextOneMovePosition({-1, 4}), (BoardMapData::MovePositions{{0, 4}}));
    // Indices run from 0 to 16, so -1 and 17 are next to the grid, while -2 and 18 are already too
    // far.
    for (const Location far : {Location{-2, 4}, Location{4, 18}, Location{-100, 8}}) {
        EXPECT_TRUE(map.FindNextOneMovePosition(far).empty()) << far;
        EXPECT_TRUE(map.FindNextJumpPosition(far).landings.empty()) << far;
    }
}

// A mark on a cell that is no hole puts that cell on the board, and distances then follow the
// routes over the map's own cells, as on any grid that is not the star.
TEST_F(BoardMapDataTest, DistancesOnAGridThatIsNotTheStar) {
    map.AddBallOnBoard({0, 0});
    // The two cells share y = 0 and differ by 4 in i. Without the mark on {0, 0} the answer would
    // be 0, as for any end that is no hole.
    EXPECT_EQ(map.DistanceBetween({0, 0}, {4, 0}), 4);
    EXPECT_EQ(map.DistanceBetween({8, 8}, {4, 0}), 8);
    BoardMapData copy;
    copy.CopyBoardMap(map);
    // The copy must take over that it is no longer the plain star, or it would answer 0 here.
    EXPECT_EQ(copy.DistanceBetween({4, 0}, {0, 0}), 4);
    BoardMapData fresh;
    fresh.CopyBoardMap(map);
    // Filling the map anew wipes the mark, so {0, 0} is off the board again and the distance drops
    // back to 0.
    fresh.CreateEmptyBoard(lattice.board());
    EXPECT_EQ(fresh.DistanceBetween({0, 0}, {4, 0}), 0);
}

TEST_F(BoardMapDataTest, ABallMayJumpBackWhereItCameFrom) {
    Place({{4, 1}, {4, 0}});
    map.MoveBallOnBoard({4, 0}, {4, 2});
    // The map keeps no history of moves, so the way back is listed like any other jump. A search
    // that follows chains of jumps has to remember the holes it has visited, or it would go back
    // and forth.
    const BoardMapData::JumpPositions jumps = map.FindNextJumpPosition({4, 2});
    EXPECT_EQ(jumps.landings, (BoardMapData::MovePositions{{4, 0}}));
}

TEST_F(BoardMapDataTest, DistanceEdgeCases) {
    // A distance of 0 has two meanings: the same hole twice, or an end that is no hole, such as
    // {0, 0}. A caller that must tell them apart has to ask isOnBoard.
    struct Case { Location a, b; int distance; };
    const Case cases[] = {
        {{8, 8}, {4, 0}, 8},  {{8, 8}, {12, 16}, 8}, {{8, 8}, {0, 4}, 8},   {{8, 8}, {16, 12}, 8},
        {{4, 0}, {12, 16}, 16}, {{4, 12}, {12, 4}, 16}, {{5, 3}, {6, 2}, 2}, {{8, 8}, {8, 8}, 0},
        {{0, 0}, {8, 8}, 0},  {{8, 8}, {0, 0}, 0},   {{0, 4}, {16, 12}, 16}, {{9, 8}, {8, 9}, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(map.DistanceBetween(c.a, c.b), c.distance) << c.a << " to " << c.b;
    }
}

TEST_F(BoardMapDataTest, DistanceIsTheHexDistanceForEveryPairOfHoles) {
    Place({{8, 8}, {5, 3}, {12, 13}});  // balls do not matter
    const auto& holes = lattice.board().allHoles();
    for (const BoardHole* from : holes) {
        for (const BoardHole* to : holes) {
            const Location a = from->HoleLocation();
            const Location b = to->HoleLocation();
            const int di = b.i - a.i;
            const int dy = b.y - a.y;
            // A step may change i and y together, but only in the same sense. From {8, 8} to {4,
            // 0} both differences are negative, so diagonal steps serve both and max(4, 8) = 8;
            // from {9, 8} to {8, 9} the signs differ and 1 + 1 = 2. When one difference is 0 both
            // formulas agree.
            const int hex = (di > 0 && dy > 0) || (di < 0 && dy < 0) ? std::max(std::abs(di), std::abs(dy))
                                                                      : std::abs(di) + std::abs(dy);
            ASSERT_EQ(map.DistanceBetween(a, b), hex) << a << " to " << b;
        }
    }
}

}  // namespace

// Measuring from one hole many times gives DistanceBetween for every start and end, on the star
// (its table) and off it (walked routes), including starts and ends that are no hole or off the grid.
TEST_F(BoardMapDataTest, DistancesFromOneHoleMatchDistanceBetween) {
    std::vector<Location> places;
    for (const BoardHole* hole : lattice.board().allHoles()) {
        places.push_back(hole->HoleLocation());
    }
    // Beyond the holes come two grid cells without one, two places a single step outside the grid
    // and one farther out.
    places.insert(places.end(), {Location{0, 0}, Location{16, 0}, Location{-1, 4}, Location{17, 12}, Location{3, 20}});
    // The star has to come first: the mark that takes the map off it stays for the rest of the
    // test.
    for (const bool onTheStar : {true, false}) {
        SCOPED_TRACE(onTheStar ? "on the star" : "off the star");
        if (!onTheStar) {
            map.AddBallOnBoard({0, 0});
        }
        for (const Location& from : places) {
            const BoardMapData::DistancesFrom distances(map, from);
            for (const Location& to : places) {
                ASSERT_EQ(distances.To(to), map.DistanceBetween(from, to)) << from << " to " << to;
                // A cell number is asked for only where NextToGrid holds; other places are checked
                // by location alone.
                if (BoardMapData::NextToGrid(to)) {
                    ASSERT_EQ(distances.ToCell(BoardMapData::CellNumberOf(to)), map.DistanceBetween(from, to))
                        << from << " to cell of " << to;
                }
            }
        }
    }
}

// The scans by cell number that the search walks list exactly what the location lists give, in
// the same order, from every hole and from starts next to the grid, on boards from sparse to
// crowded, with and without long jumps.
TEST_F(BoardMapDataTest, CellScansListWhatTheLocationListsList) {
    // One step outside the grid on three different sides, where a cell number must still lead to
    // the right neighbours.
    std::vector<Location> starts = {Location{-1, 4}, Location{17, 12}, Location{4, -1}};
    for (const BoardHole* hole : lattice.board().allHoles()) {
        starts.push_back(hole->HoleLocation());
    }
    const auto& holes = lattice.board().allHoles();
    for (const int tenthsFull : {2, 5, 8}) {
        map.CreateEmptyBoard(lattice.board());
        for (std::size_t k = 0; k < holes.size(); ++k) {
            // 37 and 10 share no factor, so any ten holes in a row give each remainder from 0 to 9
            // once and `tenthsFull` of them get a ball. For 2, holes 0 and 3 of the first ten are
            // filled (remainders 0 and 1).
            if (static_cast<int>(k * 37 % 10) < tenthsFull) {
                map.AddBallOnBoard(holes[k]->HoleLocation());
            }
        }
        for (const bool longJump : {false, true}) {
            // The scans take the long jump choice as an argument while the location lists ask the
            // rule, so both must be set alike for the results to be comparable.
            rule.enabled = longJump;
            for (const Location& start : starts) {
                SCOPED_TRACE(::testing::Message() << tenthsFull << "/10 full, long " << longJump << ", from " << start);
                BoardMapData::MovePositions steps;
                BoardMapData::MovePositions landings;
                map.ForEachMoveFromCell(
                    BoardMapData::CellNumberOf(start), longJump,
                    [&steps](BoardMapData::CellNumber c) { steps.push_back(BoardMapData::LocationOf(c)); },
                    [&landings](BoardMapData::CellNumber c) { landings.push_back(BoardMapData::LocationOf(c)); });
                BoardMapData::MovePositions chained;
                // This scan reports landings without the single steps, as needed to continue a
                // chain of jumps.
                map.ForEachJumpLandingFromCell(
                    BoardMapData::CellNumberOf(start), longJump,
                    [&chained](BoardMapData::CellNumber c) { chained.push_back(BoardMapData::LocationOf(c)); });
                EXPECT_EQ(steps, map.FindNextOneMovePosition(start));
                EXPECT_EQ(landings, map.FindNextJumpPosition(start).landings);
                EXPECT_EQ(chained, landings);
            }
        }
    }
}

namespace {

// Steps and one-hop jumps as a player reads the rule, hole by hole along each sense: the bridge is
// the first ball along the sense (next to the start, or with long jumps beyond empty holes only),
// and the landing as far beyond it as the start before it, with it and every hole between empty.
struct WalkedMoves {
    BoardMapData::MovePositions steps;
    BoardMapData::MovePositions landings;
    BoardMapData::MovePositions bridges;
};
// Takes the long jump choice as an argument and asks the map only about single cells, so it shares
// no move generation with what it checks. The start itself is not looked at, since the walk begins
// one hole away.
WalkedMoves WalkHoleByHole(const BoardMapData& map, const Location& start, bool longJump) {
    WalkedMoves moves;
    const auto isEmptyHole = [&map](const Location& l) { return map.isOnBoard(l) && !map.hasBallOnBoard(l); };
    // Axes and senses must be visited in the map's own order, because the results are compared as
    // ordered lists.
    for (const Direction axis : {Direction::directionX, Direction::directionK, Direction::directionJ}) {
        for (const int sense : {-1, 1}) {
            if (isEmptyHole(start.Shift(axis, sense))) {
                moves.steps.push_back(start.Shift(axis, sense));
            }
            // `gap` ends as the distance to the first place that is not an empty hole: a ball or
            // the edge of the board. The edge is what stops the loop when a line holds no ball.
            int gap = 1;
            while (isEmptyHole(start.Shift(axis, gap * sense))) {
                ++gap;
            }
            // Stopping at the edge means there is no bridge, and a bridge farther off than the
            // next hole counts only with long jumps.
            if (!map.hasBallOnBoard(start.Shift(axis, gap * sense)) || (gap > 1 && !longJump)) {
                continue;
            }
            bool clear = true;
            // With a gap of 3 this looks at distances 4, 5 and 6, the last being the landing; with
            // a gap of 1 only the landing at distance 2 is left.
            for (int beyond = gap + 1; beyond <= 2 * gap; ++beyond) {
                clear = clear && isEmptyHole(start.Shift(axis, beyond * sense));
            }
            if (clear) {
                moves.landings.push_back(start.Shift(axis, 2 * gap * sense));
                moves.bridges.push_back(start.Shift(axis, gap * sense));
            }
        }
    }
    return moves;
}

}  // namespace

// The move generation gives what the hole-by-hole reading gives, in its order, from every hole
// (with its own ball on it or lifted) and from starts next to the grid, on boards from sparse to
// crowded whose balls leave runs of every length, with and without long jumps.
TEST_F(BoardMapDataTest, MovesAreWhatAHoleByHoleWalkFinds) {
    std::vector<Location> starts = {Location{-1, 4}, Location{17, 12}, Location{4, -1}, Location{12, 17}};
    for (const BoardHole* hole : lattice.board().allHoles()) {
        starts.push_back(hole->HoleLocation());
    }
    const auto& holes = lattice.board().allHoles();
    struct Fill { const char* name; std::size_t stride; std::size_t offset; std::size_t kept; };
    // A hole gets a ball when its remainder is below `kept`, so about kept / stride of the board
    // is filled: 1/7, 3/11, 1/2 and 4/5. In the crowded fill, hole 0 gives 2 % 5 = 2 and is
    // filled, while hole 2 gives 64 % 5 = 4 and stays empty.
    const Fill fills[] = {
        {"sparse", 7, 3, 1}, {"rows of gaps", 11, 5, 3}, {"half full", 2, 1, 1}, {"crowded", 5, 2, 4},
    };
    for (const Fill& fill : fills) {
        map.CreateEmptyBoard(lattice.board());
        for (std::size_t k = 0; k < holes.size(); ++k) {
            if ((k * 31 + fill.offset) % fill.stride < fill.kept) {
                map.AddBallOnBoard(holes[k]->HoleLocation());
            }
        }
        for (const bool longJump : {false, true}) {
            rule.enabled = longJump;
            for (const Location& start : starts) {
                // Since the walk ignores the start, both passes expect the same moves; a ball on
                // the start must neither block nor bridge anything.
                for (const bool lifted : {false, true}) {
                    SCOPED_TRACE(::testing::Message() << fill.name << ", long " << longJump << ", from " << start
                                                      << (lifted ? " lifted" : ""));
                    BoardMapData board;
                    // Lifting the ball changes the board, so it happens on a copy and the next
                    // start finds the fill intact. The copy also brings the rule source along,
                    // which the pass without long jumps relies on.
                    board.CopyBoardMap(map);
                    if (lifted) {
                        board.DeleteBallOnBoard(start);
                    }
                    const WalkedMoves expected = WalkHoleByHole(board, start, longJump);
                    const BoardMapData::JumpPositions jumps = board.FindNextJumpPosition(start);
                    // ASSERT ends the test at the first mismatch, so one mistake does not repeat
                    // over thousands of combinations.
                    ASSERT_EQ(board.FindNextOneMovePosition(start), expected.steps);
                    ASSERT_EQ(jumps.landings, expected.landings);
                    ASSERT_EQ(jumps.bridges, expected.bridges);
                    // The scan by cell number is held to the same walk, which ties it to the rule
                    // directly and not just to the location lists.
                    if (BoardMapData::NextToGrid(start)) {
                        BoardMapData::MovePositions scanned;
                        board.ForEachJumpLandingFromCell(
                            BoardMapData::CellNumberOf(start), longJump,
                            [&scanned](BoardMapData::CellNumber c) { scanned.push_back(BoardMapData::LocationOf(c)); });
                        ASSERT_EQ(scanned, expected.landings);
                    }
                }
            }
        }
    }
}
