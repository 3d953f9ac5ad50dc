// The cost of one headless frame of a six-seat computer match in "GameScene", as the program
// runs it with --headless: the computer's search spread over frames, moves, tweens, the
// interface and the sound components, without drawing. Each repetition plays the first frames
// of the same match (strong computers in every seat, one seed), so repetitions do equal work.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include "app/program/program_setup.hpp"
#include "content/game_scene.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "menus/game_state_manager.hpp"

namespace {

constexpr int kStrong = 2;
// About four minutes of play at 30 frames a second: the opening and many turns of each seat.
constexpr int kFrames = 7200;

std::filesystem::path StoreFolder() {
    return std::filesystem::temp_directory_path() / ("sternhalma-bench-" + std::to_string(getpid()));
}

// The program set up once, headless, on a settings store of its own.
engine::Engine& Program() {
    static const std::unique_ptr<engine::Engine> program = [] {
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        auto e = std::make_unique<engine::Engine>();
        CommandLine options;
        options.headless = true;
        options.dataDir = StoreFolder().string();
        std::atexit([] { std::filesystem::remove_all(StoreFolder()); });
        if (!SetUpProgram(*e, options)) std::abort();
        return e;
    }();
    return *program;
}

void BM_HeadlessMatchFrame(benchmark::State& state) {
    engine::Engine& e = Program();
    engine::Random::Seed(1);
    GameStateManager::share()->ConfigPlayer({kStrong, kStrong, kStrong, kStrong, kStrong, kStrong});
    GameStateManager::share()->SetLongJumpState(false);
    e.LoadSceneNow(content::kGameSceneName);
    for (auto _ : state) e.StepFixed();
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_HeadlessMatchFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
