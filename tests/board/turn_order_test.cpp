/*
 * Checks how the turn passes from one seat to the next. NextSeatToPlay takes a finished flag for
 * each seat and the current seat, and returns the seat that plays next. The first test tries
 * single steps from a table; the second feeds each answer back in to follow whole rounds.
 */
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <vector>

#include "board/turn_order.hpp"

using namespace GameDefine;

namespace {

struct Case {
    std::string name;
    std::vector<int> finished;  // per seat in seat order, 1 for a seat that has finished
    int current;
    int next;
};

TEST(TurnOrder, NextSeatIsTheFollowingUnfinishedOneWrappingRound) {
    const std::vector<Case> cases = {
        {"one seat plays on alone", {0}, 0, 0},
        {"six seats, the next in order", {0, 0, 0, 0, 0, 0}, 2, 3},
        {"six seats, the last wraps to the first", {0, 0, 0, 0, 0, 0}, 5, 0},
        {"two seats take turns", {0, 0}, 1, 0},
        {"a finished seat is passed over", {0, 1, 0}, 0, 2},
        {"finished seats passed over across the wrap", {1, 0, 1, 1}, 2, 1},
        {"from a seat that has just finished", {0, 0, 1}, 2, 0},
        {"the only unfinished seat plays again", {1, 1, 0}, 2, 2},
        {"five of six finished, the one left is found", {1, 1, 1, 1, 0, 1}, 5, 4},
        {"every seat finished: back round to the current one", {1, 1, 1}, 1, 1},
        {"no seats", {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A vector<bool> packs its flags and cannot supply a span of bool, so the table holds ints
        // that are copied here. The array has room for six seats, and a longer case would write
        // past its end; the span covers just the seats of the case.
        std::array<bool, 6> finished{};
        for (size_t k = 0; k < c.finished.size(); ++k) finished[k] = c.finished[k] != 0;
        EXPECT_EQ(NextSeatToPlay(std::span<const bool>(finished.data(), c.finished.size()), c.current), c.next);
    }
}

// From any first seat, a round visits each unfinished seat once, in increasing seat order.
TEST(TurnOrder, ARoundVisitsEachUnfinishedSeatOnceInSeatOrder) {
    const bool finished[6] = {false, true, false, false, true, false};
    const std::vector<int> playing = {0, 2, 3, 5};
    for (size_t first = 0; first < playing.size(); ++first) {
        SCOPED_TRACE("first seat " + std::to_string(playing[first]));
        int seat = playing[first];
        // Two rounds show that the cycle repeats. Starting from seat 2, turn 3 expects index (1 +
        // 3) % 4 = 0, which is seat 0.
        for (size_t turn = 1; turn <= 2 * playing.size(); ++turn) {
            seat = NextSeatToPlay(finished, seat);
            EXPECT_EQ(seat, playing[(first + turn) % playing.size()]) << "turn " << turn;
        }
    }
}

}  // namespace
