/*
 * Checks the engine's random draws on three counts: fixed seeds give exact pinned numbers, draws
 * stay within their bounds, and shuffles and weighted picks have the right shape. Each test seeds
 * its own generator before drawing, so results repeat from run to run and don't depend on test
 * order.
 */
#include "engine/core/uniform.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <vector>

#include "engine/core/random.hpp"

namespace {

using engine::UniformBelow;
using engine::UniformFloat;
using engine::UniformInt;

// The draws are pinned: the same seed must give these numbers with every standard library
// (the desktop's libstdc++ and the web build's libc++), so that seeded runs replay alike.
TEST(Uniform, ASeedGivesTheSameDrawsInEveryBuild) {
    std::mt19937_64 generator(42);
    std::vector<int> ints;
    for (int k = 0; k < 8; ++k) ints.push_back(UniformInt(generator, 0, 120));
    std::vector<float> floats;
    for (int k = 0; k < 3; ++k) floats.push_back(UniformFloat(generator, -1.0f, 1.0f));
    EXPECT_EQ(ints, (std::vector<int>{79, 88, 75, 86, 93, 26, 51, 39}));
    // Nine significant digits identify a float exactly, so these are compared for equality,
    // without a tolerance.
    EXPECT_EQ(floats, (std::vector<float>{-0.452251911f, -0.219458342f, -0.975234509f}));

    engine::Random::Seed(7);
    std::vector<int> engineDraws;
    for (int k = 0; k < 6; ++k) engineDraws.push_back(engine::Random::Range(0, 6));
    EXPECT_EQ(engineDraws, (std::vector<int>{3, 0, 0, 0, 1, 0}));
}

TEST(Uniform, DrawsStayInTheirRangeAndReachBothEnds) {
    struct Case {
        int low, high;
    };
    // The last case spans every int: its 2^32 values are one more than a 32-bit unsigned count can
    // hold.
    for (const Case c : {Case{0, 0}, Case{0, 1}, Case{-3, 3}, Case{5, 9}, Case{0, 120}, Case{-2147483647 - 1, 2147483647}}) {
        std::mt19937_64 generator(1);
        std::set<int> seen;
        for (int k = 0; k < 4000; ++k) {
            const int v = UniformInt(generator, c.low, c.high);
            ASSERT_GE(v, c.low);
            ASSERT_LE(v, c.high);
            seen.insert(v);
        }
        // Widened before subtracting, because the full-range case would overflow int. That case is
        // also skipped here, as 4000 draws can't cover it; the widest one checked has 121 values.
        if (static_cast<long long>(c.high) - c.low < 200) {
            EXPECT_EQ(*seen.begin(), c.low);
            EXPECT_EQ(*seen.rbegin(), c.high);
            EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.high) - c.low + 1);
        }
    }
    std::mt19937_64 generator(3);
    EXPECT_EQ(UniformInt(generator, 4, 2), 4) << "an empty range gives its low end";
    EXPECT_EQ(UniformBelow(generator, 0), 0u);
    for (int k = 0; k < 4000; ++k) {
        const float f = UniformFloat(generator, 0.25f, 0.5f);
        ASSERT_GE(f, 0.25f);
        ASSERT_LT(f, 0.5f);
    }
}

TEST(Uniform, ShufflesArePermutationsAndPicksFollowTheWeights) {
    std::mt19937_64 generator(9);
    std::array<int, 6> order{0, 1, 2, 3, 4, 5};
    engine::UniformShuffle(generator, order);
    std::array<int, 6> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::array<int, 6>{0, 1, 2, 3, 4, 5}));

    // The weights total 4, so index 1 should get 3/4 of the picks: about 3000 of 4000, with 2800
    // to 3200 accepted.
    const std::vector<double> weights{0.0, 3.0, 0.0, 1.0};
    std::array<int, 4> picks{};
    for (int k = 0; k < 4000; ++k) ++picks[engine::WeightedPick(generator, weights)];
    EXPECT_EQ(picks[0] + picks[2], 0) << "a weight of 0 is never picked";
    EXPECT_NEAR(picks[1] / 4000.0, 0.75, 0.05);
    // With no positive weight to choose from, the pick falls back to index 0.
    EXPECT_EQ(engine::WeightedPick(generator, {0.0, 0.0}), 0u);
}

}  // namespace
