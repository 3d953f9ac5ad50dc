/*
 * Looks up three environment variables in turn and stops at the first non-empty one; builds for
 * other systems never call the lookup.
 */
#include "engine/platform/display_presence.hpp"

namespace engine::platform {

std::string MissingDisplay([[maybe_unused]] const EnvironmentLookup& lookup) {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
        if (IsSetAndNotEmpty(lookup, name)) return {};
    }
    return "neither DISPLAY nor WAYLAND_DISPLAY is set";
#else
    return {};
#endif
}

}  // namespace engine::platform
