#pragma once
// Keeps SDL's video subsystem and its GL library loaded until the process ends.
//
// SDL unloads the GL library when the last GL window closes, and closing the display unloads
// the driver behind it; the caches the driver keeps past exit then show up in the leak check
// without a module name, and no suppression can tell them from ours. Held open, they carry the
// driver's library name. Call once a window test has its display (video is up), any number of
// times.
#include <SDL.h>

namespace sanitizer_support {

inline void KeepGlDriverLoaded() {
    static const bool held = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    (void)held;
}

}  // namespace sanitizer_support
