#pragma once
// The soak run (--soak): random computer matches played headless in the real scenes, as fast
// as the machine goes, looking for crashes, hangs and broken bookkeeping. Each match has one
// to six seats of random levels and long jumps on or off, all drawn from the match's own seed
// (the first seed, then one more per match), so `--soak --matches 1 --seed S` replays match S
// alone. A match starts from the main menu when the program has one and ends when its results
// are listed, or stalls past the turn limit (--max-turns; not a fault of the program).
//
// Every frame is checked by a MatchWatch; a SoakWatchdog ends the run when a frame hangs. The
// run prints one line per match and a summary line, and returns 0, or 1 when anything broke
// (the line names the seed).
#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "app/program/command_line.hpp"

// One soak match, drawn from its seed alone.
struct SoakMatch {
    uint64_t seed = 0;
    std::array<int, 6> seats{};  // occupant codes: computers of the three levels, or empty
    bool longJump = false;
};

SoakMatch DrawSoakMatch(uint64_t seed);
// "seats none,strong,weak,none,ai,none, long jumps on"
std::string DescribeSoakMatch(const SoakMatch& match);

// How long one frame may take in real time before the run counts as hung.
inline constexpr double kSoakFrameLimitSeconds = 20.0;

// The first seed of a soak or monkey run: the one given, else a fresh one.
uint64_t FirstSoakSeed(const CommandLine& options);

int RunSoak(const CommandLine& options, std::ostream& out, std::ostream& err);
