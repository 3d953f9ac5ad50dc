// Move generation and distances of the occupancy map, per call.
#include <benchmark/benchmark.h>

#include "board_positions.hpp"

namespace {

// Each iteration asks about the next ball of the position in turn.
void BM_FindNextJumpPosition(benchmark::State& state) {
    const BenchPosition position(state.range(0) != 0, state.range(1) != 0);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(position.map.FindNextJumpPosition(position.balls[next]));
        next = (next + 1) % position.balls.size();
    }
}

void BM_FindNextOneMovePosition(benchmark::State& state) {
    const BenchPosition position(state.range(0) != 0, state.range(1) != 0);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(position.map.FindNextOneMovePosition(position.balls[next]));
        next = (next + 1) % position.balls.size();
    }
}

// Each iteration measures one pair of holes, walking through all 121 x 121 pairs.
void BM_DistanceBetween(benchmark::State& state) {
    const BenchPosition position(state.range(0) != 0, state.range(1) != 0);
    std::vector<GameDefine::Location> holes;
    for (const auto* hole : position.lattice.board().allHoles()) {
        holes.push_back(hole->HoleLocation());
    }
    std::size_t a = 0;
    std::size_t b = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(position.map.DistanceBetween(holes[a], holes[b]));
        if (++b == holes.size()) {
            b = 0;
            a = (a + 1) % holes.size();
        }
    }
}

void PositionsAndRules(benchmark::internal::Benchmark* b) {
    b->ArgNames({"crowded", "long"})->ArgsProduct({{0, 1}, {0, 1}});
}

BENCHMARK(BM_FindNextJumpPosition)->Apply(PositionsAndRules);
BENCHMARK(BM_FindNextOneMovePosition)->Apply(PositionsAndRules);
BENCHMARK(BM_DistanceBetween)->Apply(PositionsAndRules);

}  // namespace
