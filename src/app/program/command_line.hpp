#pragma once
// The program's command line.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool help = false;
    bool version = false;
    bool verbose = false;                  // log [info] lines too, not only warnings and errors
    bool headless = false;                 // no window, no sound, fixed frames
    std::optional<int> frames;             // run this many frames, then quit
    std::optional<uint64_t> seed;          // fixes the random source
    std::optional<std::string> dataDir;    // holds the settings store and the built caches
    std::optional<std::string> scene;      // start in this scene instead of the main menu
    // Occupant codes of the six seats for a match started directly, from the seat words
    // human, ai, strong, weak, none.
    std::optional<std::array<int, 6>> seats;
    std::optional<std::string> screenshot; // save the screen to this file after the last frame
    std::optional<std::string> script;     // automation commands, "-" for standard input
    bool captureTools = false;             // developer capture keys on every scene
    // Match simulator.
    bool simulate = false;
    int matches = 1;
    int maxTurns = 2000;
    std::optional<bool> longJump;
    // Soak runs (headless, exit code 1 on any broken invariant, hang or failure).
    bool soak = false;                     // random computer matches, --matches of them
    std::optional<int> monkeyFrames;       // random input to both scenes for this many frames
    bool soakSettings = false;             // change the stored settings in a loop (--frames of them)
};

struct ParseResult {
    CommandLine options;
    std::string error;  // empty when the line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
// Six comma-separated seat words as occupant codes; nothing when a word is unknown or missing.
std::optional<std::array<int, 6>> ParseSeatWords(const std::string& text);
// False when every seat is "none": such a match has nobody to play it.
bool AnySeatTaken(const std::array<int, 6>& seats);
std::string UsageText();
// The one line a usage error prints: the problem and where to read more.
std::string UsageErrorLine(const std::string& problem);
