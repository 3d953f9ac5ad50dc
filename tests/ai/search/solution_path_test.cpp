#include <gtest/gtest.h>

#include <vector>

#include "ai/search/solution.hpp"

using GameDefine::Location;

namespace {

// A path of `count` distinct holes starting at (first, 0).
std::vector<Location> Holes(int first, int count) {
    std::vector<Location> holes;
    for (int k = 0; k < count; ++k) {
        holes.emplace_back(first + k, k % 5);
    }
    return holes;
}

// Copies across the inline capacity in both directions, and onto a path's own holes, keep every
// hole in order and leave the source as it was.
TEST(SolutionPath, CopiesKeepEveryHoleAcrossTheInlineCapacity) {
    const int edge = static_cast<int>(SolutionPath::inlineCapacity);
    for (const int from : {1, edge - 1, edge, edge + 1, 3 * edge}) {
        for (const int onto : {0, 2, edge, edge + 2, 4 * edge}) {
            SolutionPath source;
            source = Holes(100, from);
            SolutionPath path;
            path = Holes(200, onto);
            Location* added = path.CopyOf(source, 2);
            added[0] = {7, 7};
            added[1] = {8, 8};
            std::vector<Location> expected = Holes(100, from);
            expected.push_back({7, 7});
            expected.push_back({8, 8});
            EXPECT_EQ(path, expected) << from << " onto " << onto;
            EXPECT_EQ(source, Holes(100, from)) << from << " onto " << onto;
        }
    }
    for (const int size : {edge - 1, edge, edge + 1, 2 * edge}) {
        SolutionPath path;
        path = Holes(0, size);
        path.push_back({9, 9});
        path.CopyOf(path, 0);
        std::vector<Location> expected = Holes(0, size);
        expected.push_back({9, 9});
        EXPECT_EQ(static_cast<std::vector<Location>>(path), expected) << size;
        EXPECT_EQ(path.back(), Location(9, 9)) << size;
    }
}

// A candidate's path stays its own copy when the previous path changes or grows past the inline
// holes afterwards, and the reverse.
TEST(SolutionPath, ContinuedPathsShareNoHolesWithTheirPrevious) {
    Solution previous({0, 0}, {4, 0});
    for (int k = 1; k < static_cast<int>(SolutionPath::inlineCapacity); ++k) {
        previous.AddPath({k, 0});
    }
    Solution next({5, 5}, {4, 0});
    next.ContinueFrom(previous, {20, 20});
    previous.path[0] = {3, 3};
    previous.AddPath({30, 30});
    previous.AddPath({31, 31});
    EXPECT_EQ(next.startLocation(), Location(0, 0));
    EXPECT_EQ(next.lastLocation(), Location(20, 20));
    EXPECT_EQ(next.path.size(), SolutionPath::inlineCapacity + 1);
    next.path[1] = {40, 40};
    EXPECT_EQ(previous.path[1], Location(1, 0));
    EXPECT_EQ(previous.lastLocation(), Location(31, 31));
    EXPECT_FALSE(next.path == previous.path);
}

}  // namespace
