/*
 * Opens and closes each frame for the platform. BeginFrame pumps events into the input system,
 * passes on pause and quit, and settles the input; EndFrame swaps the buffers when there is
 * something to show.
 */
#include "engine/runtime/platform_system.hpp"

#include "engine/platform/null_platform.hpp"
#include "engine/runtime/input_system.hpp"
#include "engine/runtime/render_system.hpp"

namespace engine {

PlatformSystem& PlatformSystem::Get() {
    Engine& e = Engine::Get();
    if (auto* s = e.GetSystem<PlatformSystem>()) return *s;
    return *e.AddSystem(std::make_unique<PlatformSystem>(std::make_unique<platform::NullPlatform>()));
}

void PlatformSystem::BeginFrame() {
    InputSystem& input = InputSystem::Get();
    input.StartFrame();
    const auto events = platform_->PumpEvents([&input](const SDL_Event& e) { input.Feed(e); });
    Engine& engine = Engine::Get();
    // Any event other than Pause is passed on as false, a resume.
    for (platform::AppEvent e : events) engine.NotifyApplicationPause(e == platform::AppEvent::Pause);
    input::Input& state = InputSystem::input();
    // Set before Settle, so queued actions and gestures already see it.
    state.SetMousePresent(platform_->MousePresent());
    input.Settle();
    // A quit the engine already knows of is not announced again.
    if (platform_->QuitRequested() && !engine.quitRequested()) {
        engine.RequestQuit();
        engine.NotifyApplicationQuit();
    }
}

// Only a drawn frame is shown; an undrawn one leaves the last picture on the screen.
void PlatformSystem::EndFrame() {
    if (!platform_->HasGraphics()) return;
    const auto* render = Engine::Get().GetSystem<RenderSystem>();
    // With no render system nothing tells whether the frame was drawn, so it is swapped.
    if (!render || render->drewThisFrame()) platform_->SwapBuffers();
}

}  // namespace engine
