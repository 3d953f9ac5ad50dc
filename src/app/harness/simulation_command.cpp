/*
 * Checks a --simulate command line and turns it into settings. SimulationUsageProblem must come
 * back empty first, because SimulationFrom reads the seats without looking whether they were
 * given.
 */
#include "app/harness/simulation_command.hpp"

#include <random>

std::string SimulationUsageProblem(const CommandLine& options) {
    if (options.script) return "--simulate and --script cannot be used together";
    if (!options.seats) return "--simulate needs --seats";
    return SimulationProblem(*options.seats);
}

SimulationSettings SimulationFrom(const CommandLine& options) {
    SimulationSettings settings;
    settings.seats = *options.seats;
    settings.matches = options.matches;
    settings.firstSeed = options.seed.value_or(std::random_device{}());
    settings.maxTurns = options.maxTurns;
    settings.longJump = options.longJump;
    return settings;
}
