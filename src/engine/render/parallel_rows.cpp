#include "engine/render/parallel_rows.hpp"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace engine::render {
namespace {

// Below this many pixels starting threads costs more than it saves.
constexpr long kPixelsWorthThreads = 128L * 128L;
constexpr unsigned kMostThreads = 8;

}  // namespace

void ForEachRow(int rows, int columns, const std::function<void(int y)>& paint) {
    const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, kMostThreads);
    const long pixels = static_cast<long>(std::max(rows, 0)) * std::max(columns, 0);
    if (cores == 1 || pixels < kPixelsWorthThreads) {
        for (int y = 0; y < rows; ++y) paint(y);
        return;
    }
    // Rows are handed out one at a time, so uneven rows (an outline crossing some) still share out.
    std::atomic<int> next{0};
    auto work = [&] {
        for (int y = next++; y < rows; y = next++) paint(y);
    };
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < std::min<unsigned>(cores, static_cast<unsigned>(rows)); ++i) helpers.emplace_back(work);
    work();
    for (auto& helper : helpers) helper.join();
}

}  // namespace engine::render
