/*
 * Builds the frame's input in input_: Feed adds platform events as they come, then Settle runs the
 * queued actions and updates the gestures from the result.
 */
#include "engine/runtime/input_system.hpp"

#include "engine/input/sdl_input_feed.hpp"
#include "engine/runtime/platform_system.hpp"

namespace engine {

InputSystem& InputSystem::Get() {
    PlatformSystem::Get();
    Engine& e = Engine::Get();
    if (auto* s = e.GetSystem<InputSystem>()) return *s;
    return *e.AddSystem(std::make_unique<InputSystem>());
}

void InputSystem::Feed(const SDL_Event& event) {
    const auto& p = PlatformSystem::platform();
    const auto window = p.WindowSize();
    const auto pixels = p.DrawableSize();
    input::FeedSdlEvent(input_, event, {window.width, window.height, pixels.width, pixels.height});
}

void InputSystem::Settle() {
    std::vector<std::function<void(input::Input&)>> actions;
    // Swapped out first, so an action that queues another leaves it for the next Settle instead of
    // changing the list being walked.
    actions.swap(queued_);
    for (auto& a : actions) a(input_);
    gestures_.Update(input_, Engine::Get().time().deltaTime);
}

}  // namespace engine
