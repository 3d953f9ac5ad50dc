#pragma once
// Everything the program sets up before its first frame, and its first scene. The game's own
// run, the web page's and every harness start the program through these.
#include <optional>

#include "app/program/command_line.hpp"
#include "app/program/settings_store.hpp"

namespace engine {
class Engine;
}

// Everything the program sets up before its first frame: back-ends and systems, the settings
// store, the string table and fonts, the build settings and the scenes. Returns the run's
// places; none when the data files are missing or the window or its renderer cannot be made
// (the reason is on standard error).
std::optional<ProgramPlaces> SetUpProgram(engine::Engine& e, const CommandLine& options);

// Seats the match of --seats and loads the first scene (--scene, else the main menu). False,
// said on standard error, when there is no such scene.
bool LoadFirstScene(engine::Engine& e, const CommandLine& options);
