#pragma once
// Starts the engine with the back-ends the command line asks for, loads the settings store and
// the string table, and runs the frame loop until the player quits or the frame count is done;
// or runs the automation driver's script between frames; or simulates matches.
#include <filesystem>
#include <optional>

#include "app/command_line.hpp"

namespace engine {
class Engine;
}

int RunApplication(const CommandLine& options);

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

// Everything the program sets up before its first frame: back-ends and systems, the settings
// store, the string table and fonts, the build settings and the scenes. Returns the run's
// places; none when the data files are missing or the window or its renderer cannot be made
// (the reason is on standard error).
std::optional<ProgramPlaces> SetUpProgram(engine::Engine& e, const CommandLine& options);

// Seats the match of --seats and loads the first scene (--scene, else the main menu). False,
// said on standard error, when there is no such scene.
bool LoadFirstScene(engine::Engine& e, const CommandLine& options);
