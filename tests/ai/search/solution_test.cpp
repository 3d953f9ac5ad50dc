/*
 * Pins down the candidate record: what a new one holds, how one continues another, when a move
 * counts as forward and how it prints. The tests set the measures by hand, because adding a hole
 * to the path does not work them out.
 */
#include <gtest/gtest.h>

#include "ai/search/solution.hpp"

using GameDefine::Location;

namespace {

TEST(Solution, RootHoldsOnlyTheStartAndUnmeasuredDistances) {
    const Solution root({8, 8}, {4, 0});
    EXPECT_EQ(root.path, (std::vector<Location>{{8, 8}}));
    EXPECT_EQ(root.targetLocation, Location(4, 0));
    EXPECT_EQ(root.originalDistance, 0);
    EXPECT_EQ(root.jumpDistance, 0);
    // 1000 marks a distance not measured yet; it exceeds any real distance on the board, so it
    // cannot pass for a nearer hole.
    EXPECT_EQ(root.targetDistance, 1000);
}

TEST(Solution, ContinuationCopiesThePathAndResetsItsMeasures) {
    Solution previous({8, 8}, {4, 0});
    previous.originalDistance = 8;
    previous.AddPath({10, 8});
    previous.jumpDistance = 2;
    previous.targetDistance = 8;

    // Filled with other values first, so the test shows that continuing replaces old contents and
    // does not add to them.
    Solution next({0, 0}, {0, 0});
    next.AddPath({1, 1});
    next.jumpDistance = 3;
    next.ContinueFrom(previous);
    next.AddPath({10, 6});
    // The path is a copy: extending the continuation leaves the earlier candidate as it was.
    EXPECT_EQ(previous.path, (std::vector<Location>{{8, 8}, {10, 8}}));
    EXPECT_EQ(next.jumpPath(), (std::vector<Location>{{8, 8}, {10, 8}, {10, 6}}));
    EXPECT_EQ(next.originalDistance, 8);
    EXPECT_EQ(next.targetLocation, Location(4, 0));
    EXPECT_EQ(next.jumpDistance, 0);
    EXPECT_EQ(next.targetDistance, 1000);
    EXPECT_EQ(next.startLocation(), Location(8, 8));
    EXPECT_EQ(next.lastLocation(), Location(10, 6));
}

TEST(Solution, MovesForwardOnlyWhenStrictlyNearer) {
    Solution s({5, 2}, {4, 0});
    s.originalDistance = 2;
    s.targetDistance = 2;
    EXPECT_FALSE(s.isMoveForward());
    s.targetDistance = 1;
    EXPECT_TRUE(s.isMoveForward());
}

TEST(Solution, TextForm) {
    Solution s({8, 8}, {4, 0});
    s.AddPath({10, 8});
    s.AddPath({10, 6});
    s.jumpDistance = 4;
    s.targetDistance = 6;
    EXPECT_EQ(s.ToString(), "(8,8)->(10,8)->(10,6)-> Step : 2\nJumpLength : 4 , TargetDistance : 6");
    // Without a path the text is just "Null", even though the measures are still set.
    s.path.clear();
    EXPECT_EQ(s.ToString(), "Null");
}

}  // namespace
