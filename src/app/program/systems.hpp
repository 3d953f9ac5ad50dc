#pragma once
// The engine's systems for this run, with the back-ends the command line asks for.
#include "app/program/assets.hpp"
#include "app/program/command_line.hpp"
#include "app/program/settings_store.hpp"
#include "engine/render/font_library.hpp"

namespace engine {
class Engine;
}

// Platform, input, physics, tweens, drawing and sound, in the order they act in a frame: a
// window (with the program's icon) and its renderer, or with --headless none and no sound.
// Drawing gets `fonts`. The window's renderer is noted in the places' cache for the next start.
// False when the window or its renderer cannot be made (the reason is on standard error).
bool InstallSystems(engine::Engine& e, const CommandLine& options, const ProgramFiles& files,
                    const ProgramPlaces& places, engine::render::FontLibrary fonts);
