/*
 * Drives an engine from the capture tests, either by simulated key presses or by building one over
 * a hidden window and a real renderer. The window comes first because the renderer needs its GL
 * context, and failure of either gives a null pointer that callers turn into a skip.
 */
#include "capture_support.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/platform/sdl_platform.hpp"
#include "engine/render/renderer.hpp"
#include "engine/runtime/input_system.hpp"
#include "engine/runtime/platform_system.hpp"
#include "engine/runtime/render_system.hpp"
#include "support/keep_gl_driver.hpp"

namespace capture_testing {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Tap(engine::Engine& e, engine::input::Key key) {
    // Queued input takes effect in a frame, so the press is seen by the step below and the release
    // by the next one. Two taps in a row still count as two presses: the old release is queued
    // ahead of the new press.
    engine::InputSystem::Get().Queue([key](engine::input::Input& in) { in.PressKey(key); });
    e.StepFixed();
    engine::InputSystem::Get().Queue([key](engine::input::Input& in) { in.ReleaseKey(key); });
}

std::unique_ptr<engine::Engine> OpenEngineOnScreen(int width, int height) {
    // Without a display, SDL's offscreen driver still gives a GL context (through EGL).
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none. The last argument, 0, keeps a driver already chosen in the
    // environment.
    if (!display || !*display) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::platform::WindowOptions options;
    options.title = "capture test";
    options.size = {width, height};
    options.resizable = false;
    options.visible = false;
    auto platform = engine::platform::SdlPlatform::Create(options);
    if (!platform) return nullptr;
    sanitizer_support::KeepGlDriverLoaded();
    auto renderer = engine::render::Renderer::Create();
    if (!renderer) return nullptr;
    auto e = std::make_unique<engine::Engine>();
    e->AddSystem(std::make_unique<engine::PlatformSystem>(std::move(platform)));
    engine::InputSystem::Get();
    e->AddSystem(std::make_unique<engine::RenderSystem>(std::move(renderer)));
    return e;
}

}  // namespace capture_testing
