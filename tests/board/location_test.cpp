/*
 * Checks the arithmetic on a Location and the numeric values of the seat types. Two tables drive
 * the direction tests: one moves a point along an axis, the other compares two points on all three
 * axes. X changes i, J changes y and K changes both together, which explains the expected values
 * in both tables.
 */
#include <gtest/gtest.h>

#include "board/game_define.hpp"

using namespace GameDefine;

namespace {

constexpr Direction X = Direction::directionX;
constexpr Direction K = Direction::directionK;
constexpr Direction J = Direction::directionJ;
// Matches no axis, so it exercises the fallback: a shift stays put, and the line tests give false
// or 0.
constexpr Direction kInvalid = static_cast<Direction>(7);

TEST(Location, ShiftMovesAlongEachAxisWithoutClamping) {
    struct Case { Location from; Direction d; int step; Location to; };
    // Shift knows nothing of the board's edge: (4,0) moved by -1 on K gives (3,-1), so a caller
    // still has to check that a hole is there.
    const Case cases[] = {
        {{8, 8}, X, 1, {9, 8}},   {{8, 8}, X, -3, {5, 8}},  {{8, 8}, K, 2, {10, 10}},
        {{8, 8}, K, -1, {7, 7}},  {{8, 8}, J, 1, {8, 9}},   {{8, 8}, J, -2, {8, 6}},
        {{8, 8}, X, 0, {8, 8}},   {{4, 0}, K, -1, {3, -1}}, {{8, 8}, kInvalid, 5, {8, 8}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.from.Shift(c.d, c.step), c.to) << c.from << " d=" << static_cast<int>(c.d) << " s=" << c.step;
    }
}

TEST(Location, LineTestsDistancesAndSigns) {
    struct Case {
        Location a, b;
        bool onX, onK, onJ;
        int distX, distK, distJ;
        int towardX, towardK, towardJ;
    };
    // A shared line means equal y for X, equal i - y for K and equal i for J. Distance is the
    // difference in i for X and K and in y for J, whether or not the points share a line: (5,3)
    // and (6,2) share none, yet give 1 on each axis.
    const Case cases[] = {
        {{8, 8}, {8, 8}, true, true, true, 0, 0, 0, 0, 0, 0},
        {{5, 3}, {7, 5}, false, true, false, 2, 2, 2, +1, +1, +1},
        {{5, 3}, {6, 2}, false, false, false, 1, 1, 1, +1, +1, -1},
        {{9, 4}, {3, 4}, true, false, false, 6, 6, 0, -1, -1, 0},
        {{4, 2}, {4, 11}, false, false, true, 0, 0, 9, 0, 0, +1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.ToString() + " to " + c.b.ToString());
        EXPECT_EQ(c.a.OnSameLine(X, c.b), c.onX);
        EXPECT_EQ(c.a.OnSameLine(K, c.b), c.onK);
        EXPECT_EQ(c.a.OnSameLine(J, c.b), c.onJ);
        EXPECT_EQ(c.a.SameLineDistance(X, c.b), c.distX);
        EXPECT_EQ(c.a.SameLineDistance(K, c.b), c.distK);
        EXPECT_EQ(c.a.SameLineDistance(J, c.b), c.distJ);
        EXPECT_EQ(c.a.TowardDirection(X, c.b), c.towardX);
        EXPECT_EQ(c.a.TowardDirection(K, c.b), c.towardK);
        EXPECT_EQ(c.a.TowardDirection(J, c.b), c.towardJ);
    }
    const Location a{5, 3};
    EXPECT_FALSE(a.OnSameLine(kInvalid, a));
    EXPECT_EQ(a.SameLineDistance(kInvalid, Location{9, 9}), 0);
    EXPECT_EQ(a.TowardDirection(kInvalid, Location{9, 9}), 0);
}

TEST(Location, TextForms) {
    EXPECT_EQ(Location(16, 12).key(), "16,12");
    EXPECT_EQ(Location(16, 12).ToString(), "(16,12)");
    EXPECT_EQ(Location(8, 8).key(), "8,8");
    EXPECT_EQ(Location(-1, 3).key(), "-1,3");
}

TEST(Location, ComparesFieldByField) {
    EXPECT_TRUE(Location(4, 12).isSameLocationTo({4, 12}));
    EXPECT_FALSE(Location(4, 12).isSameLocationTo({12, 4}));
    EXPECT_NE(Location(4, 12), Location(4, 11));
}

TEST(SeatTypes, ValuesAndZeroedSeat) {
    EXPECT_EQ(static_cast<int>(ComputerLevel::weak), -1);
    EXPECT_EQ(static_cast<int>(ComputerLevel::normal), 0);
    EXPECT_EQ(static_cast<int>(ComputerLevel::strong), 1);
    EXPECT_EQ(static_cast<int>(PlayerType::Human), 0);
    EXPECT_EQ(static_cast<int>(PlayerType::AI), 1);
    EXPECT_EQ(static_cast<int>(PlayerType::None), 2);
    EXPECT_EQ(static_cast<int>(Direction::directionK), 1);

    // Zeroing yields a human at normal level, so an empty seat has to be marked None explicitly.
    const PlayerInfo zeroed{};
    EXPECT_EQ(zeroed.type, PlayerType::Human);
    EXPECT_EQ(zeroed.aiLevel, ComputerLevel::normal);
    const PlayerInfo empty{3, PlayerType::None, ComputerLevel::strong};
    EXPECT_EQ(empty.aiLevel, ComputerLevel::strong);
    EXPECT_NE(empty, zeroed);
}

}  // namespace
