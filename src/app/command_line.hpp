#pragma once
// The program's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;                 // no window, no sound, fixed frames
    std::optional<int> frames;             // run this many frames, then quit
    std::optional<uint64_t> seed;          // fixes the random source
    std::optional<std::string> dataDir;    // where the settings store lives
    std::optional<std::string> scene;      // start in this scene instead of the main menu
    std::optional<std::string> seats;      // six seat words for a match started directly
    std::optional<std::string> screenshot; // save the screen to this file after the last frame
    std::optional<std::string> script;     // automation commands, "-" for standard input
    bool captureTools = false;             // developer capture keys on every scene
    // Match simulator.
    bool simulate = false;
    int matches = 1;
    int maxTurns = 2000;
    std::optional<bool> longJump;
};

struct ParseResult {
    CommandLine options;
    std::string error;  // empty when the line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();
