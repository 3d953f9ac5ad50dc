#pragma once
// Whether a window opened now would be seen. Without a display server SDL falls back on Linux
// to its off-screen driver, and the game would run unseen at full speed for ever.
#include <string>

#include "engine/platform/environment.hpp"

namespace engine::platform {

// Why no window can be shown, or empty when one can: a display is named (DISPLAY or
// WAYLAND_DISPLAY), the person chose SDL's driver (SDL_VIDEODRIVER), or the system is not one
// where display servers are named in the environment (the web, Android, Windows, macOS).
std::string MissingDisplay(const EnvironmentLookup& lookup);

}  // namespace engine::platform
