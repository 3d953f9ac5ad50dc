#pragma once
// The program as it starts headless (systems, settings store in a fresh folder, strings,
// scenes), before its first scene is loaded, and a way to run driver scripts against it frame
// by frame.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "support/json_value.hpp"

class ProgramRig {
public:
    explicit ProgramRig(uint64_t seed = 1);
    ~ProgramRig();

    struct Outcome {
        std::vector<std::string> lines;  // standard output, line by line
        std::string errors;
        int exitCode = 0;
        bool finished = false;  // the script ran to its end (or failed) within the frame limit
    };
    // Runs the script to its end; the program goes on from there with the next call.
    Outcome Run(const std::string& script, int frameLimit = 100000);
    // The state line, read back.
    JsonValue State();
    // Waits in steps of half a second until seat `color` is to move; false if it never is.
    bool WaitForTurnOf(int color, int tries = 200);

    engine::Engine engine;

private:
    std::filesystem::path dataDir_;
};
