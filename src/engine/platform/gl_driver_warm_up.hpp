#pragma once
// Loads the system's OpenGL driver on a thread of its own while SDL starts its video, so that
// the window's context, made next, finds the driver's libraries loaded and linked instead of
// loading them itself: on Mesa that is a large library tree (the driver and its code
// generator) that takes tens of milliseconds to map and relocate. The thread asks the X server
// for a GL visual on a display connection of its own, which makes the GLX client load and start
// the screen's driver; SDL's connection then shares the loaded libraries, while GLX keeps each
// connection's screens apart, so the window may be made while the thread still runs. Where
// there is no X display, no GL library or no GLX (the web, phones, a Wayland-only desktop) it
// does nothing. The thread must have ended before the process exits (the destructor waits for
// it): a driver still starting while exit unloads the libraries corrupts memory.
#include <string>
#include <thread>

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#define STERNHALMA_GLX_WARM_UP 1
#endif

namespace engine::platform {

class GlDriverWarmUp {
public:
    GlDriverWarmUp();
    // The name of the screen's renderer as its driver gives it without a context (Mesa's GLX
    // does), or empty: waits for the thread, so that a first run can tell a software renderer
    // before it makes a window. Call it only when the answer is needed.
    std::string RendererName();
    // Waits for the thread, then lets go of its display connection (the window's own
    // connection keeps the driver loaded): keep it until the window's context is made.
    ~GlDriverWarmUp();
    GlDriverWarmUp(const GlDriverWarmUp&) = delete;
    GlDriverWarmUp& operator=(const GlDriverWarmUp&) = delete;

#ifdef STERNHALMA_GLX_WARM_UP
private:
    void LoadDriver();

    void* x11_ = nullptr;
    // Written by the thread, read once it has ended.
    void* gl_ = nullptr;
    void* display_ = nullptr;
    std::string renderer_;
    std::thread thread_;
#endif
};

}  // namespace engine::platform
