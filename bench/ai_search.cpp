// The whole search and choice of one seat's turn, with the heap allocations it makes counted by
// a replacement of the global allocator (steady state: after the first search of the seat).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>

#include "ai/search/computer_search.hpp"
#include "board_positions.hpp"

// GCC takes the free() in the replacement deletes for a mismatch with the replacement new.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
std::atomic<long> allocations{0};
// Calls of SearchOneSeat in this process, over every run of every benchmark: what scripts/bench
// divides callgrind's count by. Each run's first search, which grows the store and copies the
// maps, goes through FirstSearch instead, so that the count covers the steady state alone however
// many runs the timing asks for.
long searchesInProcess = 0;
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// One seat's turn as the computer player runs it, ball by ball; returns the destinations listed.
[[gnu::always_inline]] inline std::size_t SearchSeatBalls(ComputerSearch& search,
                                                          const std::vector<GameDefine::Location>& balls,
                                                          GameDefine::ComputerLevel level) {
    std::size_t destinations = 0;
    search.BeginSeatSearch(3);
    const GameDefine::Location tip = search.TargetTip();
    for (const GameDefine::Location& ball : balls) {
        if (ball != tip) {
            search.SearchBall(ball, tip);
            destinations += search.foundSolution().size();
        }
    }
    search.ProcessSoultion(level);
    return destinations;
}

// Kept out of line so that scripts/bench can count its instructions alone under callgrind.
[[gnu::noinline]] std::size_t SearchOneSeat(ComputerSearch& search, const std::vector<GameDefine::Location>& balls,
                                            GameDefine::ComputerLevel level) {
    ++searchesInProcess;
    return SearchSeatBalls(search, balls, level);
}
[[gnu::noinline]] std::size_t FirstSearch(ComputerSearch& search, const std::vector<GameDefine::Location>& balls,
                                          GameDefine::ComputerLevel level) {
    return SearchSeatBalls(search, balls, level);
}

void BM_SearchSeat(benchmark::State& state) {
    const BenchPosition position(static_cast<BenchBoard>(state.range(0)), state.range(1) != 0);
    std::mt19937 generator(7u);
    ComputerSearch search([&generator](int a, int b) { return std::uniform_int_distribution<int>(a, b - 1)(generator); },
                          [](int32_t) { return false; });
    search.ConfigBoard(position.lattice.board(), position.map);
    const auto level = static_cast<GameDefine::ComputerLevel>(state.range(2));

    const long beforeFirst = allocations.load();
    FirstSearch(search, position.seatBalls, level);
    const long firstSearch = allocations.load() - beforeFirst;

    std::size_t destinations = 0;
    std::size_t pooled = 0;
    long allocated = 0;
    for (auto _ : state) {
        const long before = allocations.load(std::memory_order_relaxed);
        destinations += SearchOneSeat(search, position.seatBalls, level);
        allocated += allocations.load(std::memory_order_relaxed) - before;
        pooled += search.forwardSolution().size() + search.backwardSolution().size();
        benchmark::DoNotOptimize(search.finalSolution().data());
    }
    state.SetLabel(BenchBoardName(static_cast<BenchBoard>(state.range(0))));
    const auto perSearch = [](double total) { return benchmark::Counter(total, benchmark::Counter::kAvgIterations); };
    state.counters["destinations"] = perSearch(static_cast<double>(destinations));
    state.counters["pooled"] = perSearch(static_cast<double>(pooled));
    state.counters["allocs"] = perSearch(static_cast<double>(allocated));
    state.counters["first_allocs"] = static_cast<double>(firstSearch);
    state.counters["process_searches"] = static_cast<double>(searchesInProcess);
}

BENCHMARK(BM_SearchSeat)
    ->ArgNames({"board", "long", "level"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {1}})
    ->Args({2, 1, -1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
