#pragma once
// The match simulator: plays matches of computer seats in the real "GameScene", headless, one
// after another, in fixed frames as fast as the machine goes. Every frame it checks the
// match's invariants; a match ends when its results panel is full, or stalls when more turns
// than the limit have begun. Each match has its own seed (the first seed, then one more per
// match), so any one of them can be replayed alone with --matches 1 --seed S.
#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "board/game_define.hpp"

struct SimulationSettings {
    std::array<int, 6> seats{};  // occupant codes: computers or empty
    int matches = 1;
    uint64_t firstSeed = 1;
    int maxTurns = 2000;           // turns begun in a match, all seats together
    std::optional<bool> longJump;  // the stored switch when not given
};

// Why the settings cannot be simulated (a person's seat, no seat at all); empty when they can.
std::string SimulationProblem(const std::array<int, 6>& seats);

struct SeatOutcome {
    int color = 0;
    GameDefine::ComputerLevel level = GameDefine::ComputerLevel::normal;
    int turns = 0;  // turns the seat began
    bool finished = false;
};

struct MatchOutcome {
    enum class End { Ended, Stalled, Broken };

    int number = 0;
    uint64_t seed = 0;
    End end = End::Ended;
    int turns = 0;
    double gameSeconds = 0.0;
    std::vector<SeatOutcome> seats;
    std::string problem;  // what broke, for End::Broken
};

class MatchSimulator {
public:
    explicit MatchSimulator(SimulationSettings settings) : settings_(std::move(settings)) {}

    // Plays match `number` (from 1) with its own seed. Needs a headless engine with the game's
    // scenes registered.
    MatchOutcome PlayMatch(int number) const;

    const SimulationSettings& settings() const { return settings_; }

private:
    SimulationSettings settings_;
};

// One line per match and the closing summary, as the simulator prints them.
std::string DescribeMatch(const MatchOutcome& match);
std::string DescribeSummary(const std::vector<MatchOutcome>& matches);

// Plays every match, printing a line for each and the summary. Returns 0, or 1 when a match
// broke an invariant or hung (that match's seed is named on `err`).
int RunSimulation(const SimulationSettings& settings, std::ostream& out, std::ostream& err);
