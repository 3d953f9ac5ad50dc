#include "engine/render/parallel_rows.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace engine::render {
namespace {

// Small pictures stay on one thread, large ones spread out; either way each row is painted once.
TEST(ForEachRow, PaintsEveryRowExactlyOnce) {
    const struct {
        int rows, columns;
    } pictures[] = {{0, 0}, {1, 1}, {3, 4096}, {64, 64}, {1024, 1024}, {4096, 7}};
    for (const auto& picture : pictures) {
        std::vector<std::atomic<int>> painted(static_cast<std::size_t>(picture.rows));
        ForEachRow(picture.rows, picture.columns, [&](int y) { painted[static_cast<std::size_t>(y)]++; });
        for (int y = 0; y < picture.rows; ++y) {
            ASSERT_EQ(painted[static_cast<std::size_t>(y)].load(), 1) << picture.rows << "x" << picture.columns << " row " << y;
        }
    }
}

// Pictures asked for at once from several threads, and from inside a row, are each painted whole.
TEST(ForEachRow, PicturesAskedForAtOnceAreEachPaintedWhole) {
    constexpr int kRows = 512, kColumns = 512, kCallers = 4;
    std::vector<std::vector<std::atomic<int>>> painted(kCallers);
    for (auto& rows : painted) rows = std::vector<std::atomic<int>>(kRows);
    std::atomic<int> nested{0};
    std::vector<std::thread> callers;
    for (int c = 0; c < kCallers; ++c) {
        callers.emplace_back([&, c] {
            for (int round = 0; round < 20; ++round) {
                ForEachRow(kRows, kColumns, [&](int y) {
                    painted[static_cast<std::size_t>(c)][static_cast<std::size_t>(y)]++;
                    if (y == 0) ForEachRow(kRows, kColumns, [&](int) { nested++; });
                });
            }
        });
    }
    for (auto& caller : callers) caller.join();
    for (int c = 0; c < kCallers; ++c) {
        for (int y = 0; y < kRows; ++y) {
            ASSERT_EQ(painted[static_cast<std::size_t>(c)][static_cast<std::size_t>(y)].load(), 20) << c << " row " << y;
        }
    }
    EXPECT_EQ(nested.load(), kCallers * 20 * kRows);
}

}  // namespace
}  // namespace engine::render
