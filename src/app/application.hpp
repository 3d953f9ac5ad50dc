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
// store, the string table and fonts, the build settings and the scenes. False when the window
// or its renderer cannot be made (the reason is on standard error).
bool SetUpProgram(engine::Engine& e, const CommandLine& options);

// Seats the match of --seats and loads the first scene (--scene, else the main menu). False,
// said on standard error, when there is no such scene.
bool LoadFirstScene(engine::Engine& e, const CommandLine& options);

// The settings store's file the command line asks for (--data-dir, else the user's data
// folder); empty for simulations and soak runs without --data-dir, which keep it in memory.
std::filesystem::path SettingsStoreFile(const CommandLine& options);

// Opens the settings store the command line asks for (--data-dir, else the user's data folder;
// in memory for simulations and soak runs without --data-dir) and makes it the process's store.
// Returns the store's file, or an empty path for a store in memory.
std::filesystem::path OpenSettingsStore(const CommandLine& options);
