/*
 * Checks the board's fixed geometry and its registry of holes. A hole is addressed by a Location
 * (i, y) on a skewed grid from 0 to 16, and LatticeBoard supplies a board with the whole star
 * registered. The two helpers restate the star and its middle as inequalities, so stored tables
 * are compared with rules worked out separately. Tests that need only the areas use a bare Board,
 * since areas exist before a hole is added.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "board/board.hpp"
#include "board/board_map_data.hpp"
#include "board/lattice_board.hpp"

using namespace GameDefine;

namespace {

// The star is two overlapping triangles, with corners (4,0), (4,12), (16,12) and (0,4), (12,4),
// (12,16). Row 3 is reached by the first alone, giving i from 4 to 7.
bool InStar(int i, int y) {
    const bool triangleA = i >= 4 && y <= 12 && i - y <= 4;
    const bool triangleB = i <= 12 && y >= 4 && y - i <= 4;
    return i >= 0 && i <= 16 && y >= 0 && y <= 16 && (triangleA || triangleB);
}

// The overlap of both triangles. The bounds on the difference matter: without them the tips (12,4)
// and (4,12), with differences 8 and -8, would count as middle holes.
bool InHexagon(const Location& l) {
    return l.i >= 4 && l.i <= 12 && l.y >= 4 && l.y <= 12 && l.i - l.y >= -4 && l.i - l.y <= 4;
}

TEST(Board, EmptyBeforeHolesAreRegistered) {
    const Board board;
    EXPECT_EQ(board.TotalHole(), 0);
    EXPECT_EQ(board.GetCenterHole(), nullptr);
    EXPECT_FALSE(board.ContainHole({8, 8}));
    EXPECT_TRUE(board.allHoles().empty());
    EXPECT_EQ(board.GetHolePosition({8, 8}), Vec3{});
}

TEST(Board, HoleSetIsTheStarRowByRow) {
    const LatticeBoard lattice;
    const Board& board = lattice.board();
    EXPECT_EQ(board.TotalHole(), 121);

    // First and last i of each row, both inclusive; the row lengths add up to the 121 holes.
    const std::pair<int, int> rowSpans[17] = {{4, 4},  {4, 5},  {4, 6},  {4, 7},   {0, 12},  {1, 12},
                                              {2, 12}, {3, 12}, {4, 12}, {4, 13},  {4, 14},  {4, 15},
                                              {4, 16}, {9, 12}, {10, 12}, {11, 12}, {12, 12}};
    for (int y = 0; y <= 16; ++y) {
        for (int i = 0; i <= 16; ++i) {
            const bool expected = i >= rowSpans[y].first && i <= rowSpans[y].second;
            ASSERT_EQ(board.ContainHole({i, y}), expected) << "(" << i << "," << y << ")";
            ASSERT_EQ(InStar(i, y), expected) << "(" << i << "," << y << ")";
        }
    }
    EXPECT_EQ(board.GetHole({0, 0}), nullptr);
    EXPECT_FALSE(board.ContainHole({0, 0}));
    EXPECT_TRUE(board.ContainHole({16, 12}));
    EXPECT_FALSE(board.ContainHole({16, 13}));
    EXPECT_FALSE(board.ContainHole({-1, 4}));
    ASSERT_NE(board.GetCenterHole(), nullptr);
    EXPECT_EQ(board.GetCenterHole()->HoleLocation(), Location(8, 8));
}

TEST(Board, RegistrationKeepsOrderAndRefusesASecondHoleOnAKey) {
    LatticeHole first({8, 8}, {1, 2, 3});
    // Same location, other position: the location alone is the key, so this hole is refused and
    // the first one's position stays.
    LatticeHole twin({8, 8}, {9, 9, 9});
    LatticeHole other({4, 0}, {0, -12, 0});
    Board board;
    EXPECT_TRUE(board.AddHole(&first));
    EXPECT_TRUE(board.AddHole(&other));
    EXPECT_FALSE(board.AddHole(&twin));
    EXPECT_FALSE(board.AddHole(nullptr));
    EXPECT_EQ(board.TotalHole(), 2);
    EXPECT_EQ(board.allHoles(), (std::vector<BoardHole*>{&first, &other}));
    EXPECT_EQ(board.GetHole({8, 8}), &first);
    EXPECT_EQ(board.GetHolePosition({8, 8}), (Vec3{1, 2, 3}));
}

TEST(Board, TargetAreaIsTheStoredOppositeBaseArea) {
    const Board board;
    // Addresses are compared, so a returned copy of the right area would fail.
    EXPECT_EQ(&board.TargetArea(0), &board.BaseArea(3));
    EXPECT_EQ(&board.TargetArea(4), &board.BaseArea(1));
    for (int seat = 0; seat < 6; ++seat) {
        EXPECT_EQ(&board.TargetArea(seat), &board.BaseArea((seat + 3) % 6));
    }
}

TEST(Board, AreasAndHexagonPartitionTheHoles) {
    const LatticeBoard lattice;
    const Board& board = lattice.board();
    std::set<std::pair<int, int>> seen;
    for (int seat = 0; seat < 6; ++seat) {
        for (const Location& l : board.BaseArea(seat)) {
            EXPECT_TRUE(board.ContainHole(l)) << l;
            EXPECT_FALSE(InHexagon(l)) << l;
            EXPECT_TRUE(seen.insert({l.i, l.y}).second) << l << " in two areas";
        }
    }
    for (const BoardHole* hole : board.allHoles()) {
        const Location l = hole->HoleLocation();
        if (InHexagon(l)) {
            EXPECT_TRUE(seen.insert({l.i, l.y}).second) << l;
        }
    }
    // Six areas of 10 plus 61 middle holes, none counted twice.
    EXPECT_EQ(seen.size(), 121u);
}

TEST(Board, AreaOrderRunsFromTheTipToTheRowOfFour) {
    const LatticeBoard lattice;
    BoardMapData map;
    map.CreateEmptyBoard(lattice.board());
    // One tip, two holes at 7, three at 6 and four at 5. From seat 0's tip (4,0) it takes four
    // diagonal and four single-axis steps to reach (8,8).
    const int fromCentre[10] = {8, 7, 7, 6, 6, 6, 5, 5, 5, 5};
    for (int seat = 0; seat < 6; ++seat) {
        for (int k = 0; k < 10; ++k) {
            EXPECT_EQ(map.DistanceBetween({8, 8}, lattice.board().BaseArea(seat)[k]), fromCentre[k])
                << "seat " << seat << " index " << k;
        }
    }
}

TEST(Board, OppositeAreasAreReflectionsThroughTheCentre) {
    const Board board;
    // Reflection reverses each row of an area: index 1 of seat 0, (4,1), lands on (12,15), index 2
    // of seat 3.
    const int reflectedIndex[10] = {0, 2, 1, 5, 4, 3, 9, 8, 7, 6};
    for (int seat = 0; seat < 6; ++seat) {
        const Board::Area& area = board.BaseArea(seat);
        const Board::Area& opposite = board.BaseArea((seat + 3) % 6);
        for (int k = 0; k < 10; ++k) {
            EXPECT_EQ(opposite[reflectedIndex[k]], Location(16 - area[k].i, 16 - area[k].y))
                << "seat " << seat << " index " << k;
        }
    }
}

}  // namespace
