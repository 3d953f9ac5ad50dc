#include "engine/render/parallel_rows.hpp"

#include <gtest/gtest.h>

#include <atomic>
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

}  // namespace
}  // namespace engine::render
