#pragma once
// The desktop program's frame loop.
#include <functional>

#include "app/program/command_line.hpp"

namespace engine {
class Engine;
}

// Steps the engine until the game quits or --frames are done, paced to the game's frame rate
// in a window and as fast as it goes headless; saves --screenshot after the last frame.
// `beforeFrame`, when given, runs between frames (the automation driver's commands). False
// when the --screenshot asked for could not be saved.
bool RunFrameLoop(engine::Engine& e, const CommandLine& options, const std::function<void()>& beforeFrame);
