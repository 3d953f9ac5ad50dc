#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "board/board.hpp"
#include "board/seat_progress.hpp"

using namespace GameDefine;

namespace {

const Location kCentre{8, 8};
const Location kOwnTip{4, 0};  // seat 0's own tip, far from its target

const Board::Area& TargetOfSeat(int seat) {
    return Board::basefixedArea[static_cast<size_t>(Board::OppositeArea[static_cast<size_t>(seat)])];
}

// Seat 0's own balls: one on each listed index of its target area.
// Another seat's ball in the target area is never among them: it holds its hole for nobody.
std::vector<Location> Home(std::initializer_list<int> indices) {
    std::vector<Location> balls;
    for (int k : indices) balls.push_back(TargetOfSeat(0)[static_cast<size_t>(k)]);
    return balls;
}

std::vector<Location> Join(std::vector<Location> first, const std::vector<Location>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

struct Case {
    std::string name;
    std::vector<Location> balls;
    int home;
    bool completed;
    bool deepCorner;
    std::optional<LastBallAim> lastBall;
};

const std::vector<Case>& SeatZeroCases() {
    static const std::vector<Case> cases = {
        {"all ten home", Home({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), 10, true, true, std::nullopt},
        {"all ten home, listed in another order", Home({9, 3, 0, 7, 1, 8, 2, 6, 5, 4}), 10, true, true,
         std::nullopt},
        {"still in its own corner", {Board::basefixedArea[0].begin(), Board::basefixedArea[0].end()}, 0, false,
         false, std::nullopt},
        {"one ball short, the back row's last hole free", Join(Home({0, 1, 2, 3, 4, 5, 6, 7, 8}), {kCentre}), 9,
         false, true, LastBallAim{kCentre, 9}},
        {"one ball short, a middle-row hole free", Join(Home({0, 1, 2, 3, 4, 6, 7, 8, 9}), {kOwnTip}), 9, false,
         true, LastBallAim{kOwnTip, 5}},
        {"one ball short, the ball outside listed first", Join({kCentre}, Home({0, 1, 2, 4, 5, 6, 7, 8, 9})), 9,
         false, true, LastBallAim{kCentre, 3}},
        {"nine home but a hole of the deep corner free", Join(Home({0, 2, 3, 4, 5, 6, 7, 8, 9}), {kCentre}), 9,
         false, false, std::nullopt},
        {"nine home but the deep corner's third hole free", Join(Home({0, 1, 3, 4, 5, 6, 7, 8, 9}), {kCentre}), 9,
         false, false, std::nullopt},
        {"nine home but the tip free", Join(Home({1, 2, 3, 4, 5, 6, 7, 8, 9}), {kCentre}), 9, false, false,
         std::nullopt},
        {"eight home with the deep corner filled", Join(Home({0, 1, 2, 3, 4, 5, 6, 7}), {kCentre, kOwnTip}), 8,
         false, true, std::nullopt},
        {"the deep corner alone", Join(Home({0, 1, 2}), {kCentre}), 3, false, true, std::nullopt},
        // Ten balls named, two of them on one hole: nine holes are held, not ten.
        {"two balls on one hole", Home({0, 1, 2, 3, 4, 5, 6, 7, 8, 8}), 9, false, true, std::nullopt},
        // The tenth hole is free or another seat's, and no ball of the seat is left to go there.
        {"nine balls, all home", Home({0, 1, 2, 3, 4, 5, 6, 7, 8}), 9, false, true, std::nullopt},
        {"no balls", {}, 0, false, false, std::nullopt},
    };
    return cases;
}

TEST(SeatProgress, TargetHolesHeldByTheSeatsOwnBalls) {
    for (const Case& c : SeatZeroCases()) {
        SCOPED_TRACE(c.name);
        const Board::Area& target = TargetOfSeat(0);
        const TargetHolds held = OwnBallsOnTarget(target, c.balls);
        EXPECT_EQ(std::count(held.begin(), held.end(), true), c.home);
        EXPECT_EQ(held[0] && held[1] && held[2], c.deepCorner);
        if (c.lastBall) {
            EXPECT_FALSE(held[static_cast<size_t>(c.lastBall->targetIndex)]);
        }
        EXPECT_EQ(OwnBallsHome(target, c.balls), c.home);
        EXPECT_EQ(IsSeatCompleted(target, c.balls), c.completed);
        EXPECT_EQ(FillsDeepCorner(target, c.balls), c.deepCorner);
    }
}

TEST(SeatProgress, LastBallAimsAtTheLowestFreeTargetIndex) {
    for (const Case& c : SeatZeroCases()) {
        SCOPED_TRACE(c.name);
        const std::optional<LastBallAim> aim = ChooseLastBall(TargetOfSeat(0), c.balls);
        ASSERT_EQ(aim.has_value(), c.lastBall.has_value());
        if (!aim) continue;
        EXPECT_EQ(aim->ball, c.lastBall->ball);
        EXPECT_EQ(aim->targetIndex, c.lastBall->targetIndex);
    }
}

// Each seat is measured against its own target: balls that fill one seat's target finish that
// seat and no other, and the last-ball aim lies in that seat's target.
TEST(SeatProgress, EachSeatIsMeasuredAgainstItsOwnTarget) {
    for (int seat = 0; seat < Board::seatCount; ++seat) {
        SCOPED_TRACE("seat " + std::to_string(seat));
        const Board::Area& target = TargetOfSeat(seat);
        const std::vector<Location> filled(target.begin(), target.end());
        for (int other = 0; other < Board::seatCount; ++other) {
            EXPECT_EQ(IsSeatCompleted(TargetOfSeat(other), filled), other == seat) << "target of seat " << other;
        }
        std::vector<Location> oneShort = filled;
        oneShort[7] = kCentre;
        const std::optional<LastBallAim> aim = ChooseLastBall(target, oneShort);
        ASSERT_TRUE(aim.has_value());
        EXPECT_EQ(aim->ball, kCentre);
        EXPECT_EQ(aim->targetIndex, 7);
        EXPECT_FALSE(IsSeatCompleted(target, oneShort));
    }
}

}  // namespace
