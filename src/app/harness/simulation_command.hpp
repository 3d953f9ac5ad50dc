#pragma once
// The match simulation a --simulate command line asks for.
#include <string>

#include "app/harness/match_simulator.hpp"
#include "app/program/command_line.hpp"

// What is wrong with a --simulate command line (--script beside it, no --seats, seats that
// cannot be simulated); empty when nothing is.
std::string SimulationUsageProblem(const CommandLine& options);

// The settings of --seats, --matches, --seed (a fresh one when not given), --max-turns and
// --long-jump. Needs a command line without a usage problem.
SimulationSettings SimulationFrom(const CommandLine& options);
