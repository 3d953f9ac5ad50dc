#pragma once
// The frame's input state and gestures. Real events arrive from the platform; drivers (scripts,
// tests) queue input that is applied at the start of the next frame, through the same entry
// points, so everything downstream sees one kind of input.
#include <functional>
#include <vector>

#include <SDL_events.h>

#include "engine/core/engine.hpp"
#include "engine/input/gesture_recognizer.hpp"
#include "engine/input/input.hpp"

namespace engine {

class InputSystem : public EngineSystem {
public:
    // The current engine's, made on first use (with the platform system that drives it).
    static InputSystem& Get();
    static input::Input& input() { return Get().input_; }
    static input::GestureRecognizer& gestures() { return Get().gestures_; }

    void Queue(std::function<void(input::Input&)> action) { queued_.push_back(std::move(action)); }
    // Called by the platform system for each event of this frame.
    void Feed(const SDL_Event& event);

    // The platform system runs the frame's input in this order: StartFrame, then Feed for each
    // event, then Settle, which applies queued driver input and updates the gestures.
    void StartFrame() { input_.BeginFrame(); }
    void Settle();

private:
    input::Input input_;
    input::GestureRecognizer gestures_;
    std::vector<std::function<void(input::Input&)>> queued_;
};

}  // namespace engine
