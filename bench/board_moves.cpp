// Move generation and distances of the occupancy map, per call.
#include <benchmark/benchmark.h>

#include "board_positions.hpp"

namespace {

BenchPosition PositionOf(const benchmark::State& state) {
    const auto kind = static_cast<BenchBoard>(state.range(0));
    return BenchPosition(kind, state.range(1) != 0);
}

// Each iteration asks about the next ball of the position in turn.
void BM_FindNextJumpPosition(benchmark::State& state) {
    const BenchPosition position = PositionOf(state);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(position.map.FindNextJumpPosition(position.balls[next]));
        next = (next + 1) % position.balls.size();
    }
}

void BM_FindNextOneMovePosition(benchmark::State& state) {
    const BenchPosition position = PositionOf(state);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(position.map.FindNextOneMovePosition(position.balls[next]));
        next = (next + 1) % position.balls.size();
    }
}

// Each iteration measures one pair of holes, walking through all 121 x 121 pairs.
void BM_DistanceBetween(benchmark::State& state) {
    const BenchPosition position = PositionOf(state);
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

BENCHMARK(BM_FindNextJumpPosition)->Apply(BoardsAndRules);
BENCHMARK(BM_FindNextOneMovePosition)->Apply(BoardsAndRules);
BENCHMARK(BM_DistanceBetween)->Apply(BoardsAndRules);

}  // namespace
