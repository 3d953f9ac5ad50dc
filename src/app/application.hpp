#pragma once
// Starts the engine with the back-ends the command line asks for, loads the settings store and
// the string table, and runs the frame loop until the player quits or the frame count is done;
// or runs the automation driver's script between frames; or simulates matches.
#include <filesystem>

#include "app/command_line.hpp"

namespace engine {
class Engine;
}

int RunApplication(const CommandLine& options);

// Everything the program sets up before its first frame: back-ends and systems, the settings
// store, the string table and fonts, the build settings and the scenes. False when the data
// files are missing or the window or its renderer cannot be made (the reason is on standard
// error).
bool SetUpProgram(engine::Engine& e, const CommandLine& options);

// Where this run keeps its files.
struct ProgramPlaces {
    std::filesystem::path data;   // the settings store's folder; empty: the store is in memory
    std::filesystem::path cache;  // what the program builds for itself, in sub-folders such as
                                  // fonts/; empty: nothing is kept
};

// Opens the settings store the command line asks for (--data-dir, else the user's XDG data
// folder after moving a store left at the earlier place; in memory for simulations and soak
// runs without --data-dir) and makes it the process's store. Returns the run's places.
ProgramPlaces OpenSettingsStore(const CommandLine& options);
