// The whole search and choice of one seat's turn.
#include <benchmark/benchmark.h>

#include <random>

#include "ai/search/computer_search.hpp"
#include "board_positions.hpp"

namespace {

void BM_SearchSeat(benchmark::State& state) {
    const BenchPosition position(state.range(0) != 0, state.range(1) != 0);
    std::mt19937 generator(7u);
    ComputerSearch search([&generator](int a, int b) { return std::uniform_int_distribution<int>(a, b - 1)(generator); },
                          [](int32_t) { return false; });
    search.ConfigBoard(position.lattice.board(), position.map);
    const auto level = static_cast<GameDefine::ComputerLevel>(state.range(2));
    std::size_t candidates = 0;
    for (auto _ : state) {
        search.SearchSeat(3, position.seatBalls, level);
        candidates += search.forwardSolution().size() + search.backwardSolution().size();
        benchmark::DoNotOptimize(search.finalSolution().data());
    }
    state.counters["pooled"] = benchmark::Counter(static_cast<double>(candidates), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_SearchSeat)
    ->ArgNames({"crowded", "long", "level"})
    ->ArgsProduct({{0, 1}, {0, 1}, {1}})
    ->Args({1, 1, -1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
