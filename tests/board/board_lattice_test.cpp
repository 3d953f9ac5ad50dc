/*
 * Checks the order in which the star board's 121 holes are generated and where they land in the
 * plane. The first test walks the generated points once against a hand-written row order; the
 * others compare positions with worked numbers or with a formula counted from the centre hole {8,
 * 8}.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "board/board_lattice.hpp"
#include "board/lattice_board.hpp"

using namespace GameDefine;

namespace {

TEST(BoardLattice, CreationOrderVisitsRowsInTheirGroupsWithIAscending) {
    const std::vector<LatticePoint> points = BoardLattice::CreationOrder();
    ASSERT_EQ(points.size(), 121u);

    const int rowOrder[17] = {8, 9, 10, 11, 12, 13, 14, 15, 16, 7, 6, 5, 4, 3, 2, 1, 0};
    const LatticeBoard lattice;
    std::size_t next = 0;
    std::set<std::pair<int, int>> seen;
    for (const int y : rowOrder) {
        int previousI = -1;
        // `next` carries on from row to row: a point of the wrong row stops its advance, so the
        // count after the loop falls short of the total.
        for (; next < points.size() && points[next].location.y == y; ++next) {
            const Location l = points[next].location;
            EXPECT_GT(l.i, previousI) << l;
            EXPECT_TRUE(lattice.board().ContainHole(l)) << l;
            EXPECT_TRUE(seen.insert({l.i, l.y}).second) << l;
            previousI = l.i;
        }
    }
    EXPECT_EQ(next, points.size()) << "rows out of order";
    EXPECT_EQ(seen.size(), 121u);
}

TEST(BoardLattice, DefaultPositions) {
    struct Case { Location location; float x, y; };
    // With di and dy counted from {8, 8}, x is 1.7320509 * (di - dy / 2) and y is 1.5 * dy: {4, 9}
    // gives 1.7320509 * -4.5 = -7.7942 and 1.5.
    const Case cases[] = {
        {{8, 8}, 0.0f, 0.0f},          {{9, 8}, 1.7320509f, 0.0f},      {{4, 9}, -7.7942f, 1.5f},
        {{13, 9}, 7.7942f, 1.5f},      {{9, 13}, -2.5981f, 7.5f},       {{7, 3}, 2.5981f, -7.5f},
        {{12, 16}, 0.0f, 12.0f},       {{4, 0}, 0.0f, -12.0f},          {{0, 4}, -10.3923f, -6.0f},
        {{4, 12}, -10.3923f, 6.0f},    {{16, 12}, 10.3923f, 6.0f},      {{12, 4}, 10.3923f, -6.0f},
    };
    const LatticeBoard lattice;
    for (const Case& c : cases) {
        const Vec3 p = lattice.board().GetHolePosition(c.location);
        EXPECT_NEAR(p.x, c.x, 1e-4) << c.location;
        EXPECT_NEAR(p.y, c.y, 1e-4) << c.location;
        EXPECT_EQ(p.z, 0.0f) << c.location;
    }
    EXPECT_EQ(lattice.board().GetHolePosition({9, 8}).x, 1.7320509f);
}

TEST(BoardLattice, HalfOffsetGivesARegularLatticeCentredOnTheCentreHole) {
    // One step in y moves by (-0.5, 0.866), which has length 1 just like a step in i, so
    // neighbouring holes form equilateral triangles.
    for (const LatticePoint& p : BoardLattice::CreationOrder(0.5f, 0.86602545f)) {
        const float di = static_cast<float>(p.location.i - 8);
        const float dy = static_cast<float>(p.location.y - 8);
        EXPECT_FLOAT_EQ(p.x, di - 0.5f * dy) << p.location;
        EXPECT_NEAR(p.y, 0.86602545f * dy, 1e-5) << p.location;
    }
}

TEST(BoardLattice, LocalPositionScalesTheLatticePoint) {
    EXPECT_EQ(BoardLattice::LocalPosition(2.0f, -1.0f, 3.0f), (Vec3{6.0f, -3.0f, 0.0f}));
}

}  // namespace
