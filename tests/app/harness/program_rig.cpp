/*
 * Sets the program up headless in a folder of its own and runs driver scripts against it by
 * stepping the engine one fixed frame at a time. State and WaitForTurnOf are built on Run, so
 * asking and waiting go through the same driver as taps. The engine lives as long as the rig, and
 * each Run continues from where the last one stopped.
 */
#include "program_rig.hpp"

#include <sstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/program/program_setup.hpp"
#include "app/harness/script_driver.hpp"
#include "engine/core/random.hpp"
#include "engine/platform/null_platform.hpp"
#include "engine/runtime/platform_system.hpp"

ProgramRig::ProgramRig(uint64_t seed) {
    static int count = 0;
    // The process id keeps test processes apart, and the count keeps apart the rigs within one.
    dataDir_ = std::filesystem::temp_directory_path() /
               ("sternhalma-app-test-" + std::to_string(getpid()) + "-" + std::to_string(++count));
    CommandLine options;
    options.headless = true;
    options.dataDir = dataDir_.string();
    EXPECT_TRUE(SetUpProgram(engine, options));
    // The program reads the system language; the tests play in English whatever the machine's.
    if (auto* null = dynamic_cast<engine::platform::NullPlatform*>(&engine::PlatformSystem::platform())) {
        null->SetSystemLanguage(engine::platform::SystemLanguage::Other);
    }
    engine::Random::Seed(seed);
}

ProgramRig::~ProgramRig() {
    // With an error code the removal does not throw on a file system error, which in a destructor
    // would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
}

ProgramRig::Outcome ProgramRig::Run(const std::string& script, int frameLimit) {
    script::ParsedScript parsed = script::ParseScript(script);
    EXPECT_EQ(parsed.error, "") << "line " << parsed.errorLine;
    std::ostringstream out, err;
    script::ScriptRunner runner(std::make_unique<script::ListSource>(std::move(parsed.commands)),
                                script::ScriptEnd::KeepRunning, out, err);
    for (int frame = 0; frame <= frameLimit; ++frame) {
        runner.BeforeFrame();
        // Checked before the step, so the program stays at the frame in which the last command was
        // carried out.
        if (runner.finished()) break;
        engine.StepFixed();
    }
    Outcome outcome;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) outcome.lines.push_back(line);
    outcome.errors = err.str();
    outcome.exitCode = runner.exitCode();
    outcome.finished = runner.finished();
    return outcome;
}

JsonValue ProgramRig::State() {
    const Outcome outcome = Run("state");
    EXPECT_EQ(outcome.lines.size(), 1u);
    // Without a line, "null" stands in, since front() on an empty vector is undefined.
    return JsonValue::Parse(outcome.lines.empty() ? "null" : outcome.lines.front());
}

bool ProgramRig::WaitForTurnOf(int color, int tries) {
    for (int k = 0; k < tries; ++k) {
        if (State()["current"].asInt() == color) return true;
        Run("wait 0.5");
    }
    return false;
}
