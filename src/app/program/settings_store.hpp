#pragma once
// Where this run keeps its files, and the settings store it opens there.
#include <filesystem>

#include "app/program/command_line.hpp"

// Where this run keeps its files.
struct ProgramPlaces {
    std::filesystem::path data;   // the settings store's folder; empty: the store is in memory
    std::filesystem::path cache;  // what the program builds for itself, in sub-folders such as
                                  // fonts/; empty: nothing is kept
    // The settings store's file (in `data`); empty: the store is in memory.
    std::filesystem::path store = {};
};

// Opens the settings store the command line asks for (--data-dir, else the user's XDG data
// folder after moving a store left at the earlier place; in memory for simulations and soak
// runs without --data-dir) and makes it the process's store. Returns the run's places.
ProgramPlaces OpenSettingsStore(const CommandLine& options);
