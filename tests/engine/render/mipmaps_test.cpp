/*
 * Runs small pictures through HalfSize and HalveImage and compares size and bytes with values
 * worked out by hand. Channels are interleaved, and sides halve rounding down but never below 1.
 */
#include "engine/render/mipmaps.hpp"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(Mipmaps, EachLevelHalvesTheOneAbove) {
    struct Row {
        const char* picture;
        glm::ivec2 size;
        int channels;
        Bytes pixels;
        glm::ivec2 half;
        Bytes expected;
    };
    // In the two-channel row the first result pixel averages 0, 4, 4, 8 to 4 and 1, 2, 5, 6 to
    // 3.5, which rounds up to 4. In the row three pixels wide, the single sample falls on the
    // middle pixel, 90.
    const Row rows[] = {
        {"2x2 averages to one", {2, 2}, 1, {0, 100, 200, 100}, {1, 1}, {100}},
        {"rounds to the nearest", {2, 2}, 1, {0, 0, 0, 1}, {1, 1}, {0}},
        {"halves round up", {2, 2}, 1, {0, 1, 0, 1}, {1, 1}, {1}},
        {"each channel alone", {2, 1}, 4, {10, 20, 30, 40, 30, 40, 50, 60}, {1, 1}, {20, 30, 40, 50}},
        {"4x2 into 2x1", {4, 2}, 1, {0, 4, 8, 12, 4, 8, 12, 16}, {2, 1}, {4, 12}},
        {"4x2 into 2x1, two channels kept apart", {4, 2}, 2,
         {0, 1, 4, 2, 8, 3, 12, 4, 4, 5, 8, 6, 12, 7, 16, 9}, {2, 1}, {4, 4, 12, 6}},
        {"an even width over an odd height", {2, 3}, 1, {0, 10, 20, 30, 40, 50}, {1, 1}, {25}},
        {"a column stays a column", {1, 4}, 1, {0, 10, 20, 30}, {1, 2}, {5, 25}},
        {"an odd width samples between pixels", {3, 1}, 1, {0, 90, 180}, {1, 1}, {90}},
        {"1x1 stays", {1, 1}, 1, {42}, {1, 1}, {42}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.picture);
        EXPECT_EQ(HalfSize(row.size), row.half);
        EXPECT_EQ(HalveImage(row.pixels, row.size, row.channels), row.expected);
    }
}

}  // namespace
}  // namespace engine::render
