#include "app/application.hpp"

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "app/harness/match_simulator.hpp"
#include "app/harness/monkey.hpp"
#include "app/harness/script_driver.hpp"
#include "app/harness/script_file.hpp"
#include "app/harness/settings_soak.hpp"
#include "app/harness/simulation_command.hpp"
#include "app/harness/soak.hpp"
#include "app/program/frame_loop.hpp"
#include "app/program/program_setup.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"

namespace {

// Headless runs without a frame count end with their script; others go on as usual after it.
script::ScriptEnd AfterScript(const CommandLine& options) {
    return options.headless && !options.frames ? script::ScriptEnd::Quit : script::ScriptEnd::KeepRunning;
}

int Run(engine::Engine& e, const CommandLine& options, std::unique_ptr<script::CommandSource> script) {
    if (options.simulate) return RunSimulation(SimulationFrom(options), std::cout, std::cerr);
    if (!LoadFirstScene(e, options)) return 2;
    constexpr int kScreenshotNotSaved = 1;
    if (!script) return RunFrameLoop(e, options, nullptr) ? 0 : kScreenshotNotSaved;
    script::ScriptRunner runner(std::move(script), AfterScript(options), std::cout, std::cerr);
    const bool saved = RunFrameLoop(e, options, [&runner] { runner.BeforeFrame(); });
    return runner.exitCode() != 0 || saved ? runner.exitCode() : kScreenshotNotSaved;
}

}  // namespace

int RunApplication(const CommandLine& given) {
    CommandLine options = given;
    // What the program does goes to standard error only when asked for; trouble always does.
    engine::Log::SetMinimumLevel(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    if (options.simulate) {
        if (const std::string problem = SimulationUsageProblem(options); !problem.empty()) {
            std::fputs(UsageErrorLine(problem).c_str(), stderr);
            return 2;
        }
        options.headless = true;  // simulations never open a window
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    }
    if (options.soakSettings) return RunSettingsSoak(options, std::cout);
    if (options.soak || options.monkeyFrames) {
        options.headless = true;  // soak runs never open a window, and start engines of their own
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        return options.soak ? RunSoak(options, std::cout, std::cerr) : RunMonkey(options, std::cout, std::cerr);
    }
    if (options.screenshot && options.headless) {
        std::fprintf(stderr, "sternhalma: --screenshot needs a window; a headless run draws nothing\n");
        return 2;
    }
    if (options.screenshot && !options.frames) {
        std::fprintf(stderr, "sternhalma: --screenshot needs --frames N (the screen is saved after frame N)\n");
        return 2;
    }
    std::unique_ptr<script::CommandSource> script;
    if (options.script && !(script = script::OpenScript(*options.script, options.headless))) return 2;
    if (options.seed) engine::Random::Seed(*options.seed);
    engine::Engine e;
    if (!SetUpProgram(e, options)) return 1;
    return Run(e, options, std::move(script));
}
