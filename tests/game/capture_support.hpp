#pragma once
// Shared pieces of the capture tool tests: a scratch working folder, key presses, and an
// engine over a real window and GL renderer for the tests that draw.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/input/keys.hpp"
#include "support/scratch_folder.hpp"

namespace capture_testing {

// A fresh folder that is the working folder while the object lives.
using ScratchFolder = test_support::WorkingFolder;

// The whole content of a file.
std::string ReadText(const std::filesystem::path& file);

// Presses `key` during the next frame, steps that frame, and lets the key go again.
void Tap(engine::Engine& e, engine::input::Key key);

// An engine drawing into a hidden SDL window with a GL 3.3 core context, or nothing when no
// display can give one (run the tests under xvfb-run to have one).
std::unique_ptr<engine::Engine> OpenEngineOnScreen(int width, int height);

}  // namespace capture_testing
