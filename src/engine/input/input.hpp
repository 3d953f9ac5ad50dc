#pragma once
// The input state of one frame: keys, mouse and touches. The SDL feed and test or script
// drivers fill it through the same entry points, so headless runs see real input.
//
// Order within a frame: BeginFrame(), then this frame's events, then the readers.
// Positions are in drawable pixels with the origin at the bottom-left corner (y up).
#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/keys.hpp"

namespace engine::input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    // Small and stable while the finger is down: the lowest number no other touch holds.
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    // Movement during this frame.
    glm::vec2 deltaPosition{0.0f};
    // Where the finger went down (it may have moved on within that same frame).
    glm::vec2 pressPosition{0.0f};
};

class Input {
public:
    // Starts a frame: the went-down and went-up marks and the wheel are cleared, touches that
    // ended or were cancelled are dropped and the others become stationary.
    void BeginFrame();

    // Entry points. Key repeats must not be fed as presses. A key or button pressed again after
    // it went down and up within this frame would read as one press: that second press, and
    // every key, button and mouse call after it, waits for the next frame, so that each press
    // is seen once and in the order it came.
    void PressKey(Key key);
    void ReleaseKey(Key key);
    void MoveMouse(glm::vec2 position);
    void PressButton(MouseButton button);
    void ReleaseButton(MouseButton button);
    void ScrollWheel(glm::vec2 delta);
    // Touches are named by the source's own id (SDL's finger id, or any number a driver picks).
    void TouchDown(std::int64_t sourceId, glm::vec2 position);
    void TouchMove(std::int64_t sourceId, glm::vec2 position);
    void TouchUp(std::int64_t sourceId, glm::vec2 position);
    void TouchCancel(std::int64_t sourceId);
    // The window lost focus: held keys and buttons go up, touches are cancelled.
    void ReleaseEverything();

    // Keys: went down this frame, went up this frame, held now.
    bool WentDown(Key key) const { return keys_[Index(key)].wentDown; }
    bool WentUp(Key key) const { return keys_[Index(key)].wentUp; }
    bool IsHeld(Key key) const { return keys_[Index(key)].held; }
    // Held now or let go during this frame: a modifier pressed and released around a key within
    // one frame (a quick chord, a scripted one) still counts for that key.
    bool HeldDuringFrame(Key key) const { return IsHeld(key) || WentUp(key); }

    // Mouse.
    glm::vec2 MousePosition() const { return mousePosition_; }
    bool WentDown(MouseButton button) const { return buttons_[Index(button)].wentDown; }
    bool WentUp(MouseButton button) const { return buttons_[Index(button)].wentUp; }
    bool IsHeld(MouseButton button) const { return buttons_[Index(button)].held; }
    // Where the pointer was when the button last went down.
    glm::vec2 PressPosition(MouseButton button) const { return pressPositions_[Index(button)]; }
    // Wheel movement this frame; y positive away from the user.
    glm::vec2 MouseWheel() const { return wheel_; }
    // True on desktops (the default); the frame loop sets it from the platform.
    bool MousePresent() const { return mousePresent_; }
    void SetMousePresent(bool present) { mousePresent_ = present; }

    // Touches of this frame, in the order they went down; ended and cancelled ones stay for
    // the frame in which they ended.
    const std::vector<Touch>& Touches() const { return touches_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    // With multi-touch off only one finger is followed: others are ignored until it lifts.
    bool MultiTouchEnabled() const { return multiTouchEnabled_; }
    void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }

private:
    struct SwitchState {
        bool wentDown = false;
        bool wentUp = false;
        bool held = false;
        void Press();
        void Release();
        // Went down and up already this frame: another press now would be lost in it.
        bool PressedAndReleased() const { return wentDown && !held; }
    };

    // A call of an entry point kept for the next frame.
    struct Deferred {
        enum class Kind : std::uint8_t {
            PressKey,
            ReleaseKey,
            PressButton,
            ReleaseButton,
            MoveMouse,
            ScrollWheel,
            ReleaseKeysAndButtons,
        };
        Kind kind;
        std::size_t index = 0;  // of the key or button
        glm::vec2 amount{0.0f};  // the mouse position or the wheel's movement
    };
    // Keeps `call` for the next frame when calls already wait or `mustWait` holds; true if kept.
    bool DeferIf(bool mustWait, const Deferred& call);
    void Replay(const Deferred& call);
    void ReleaseKeysAndButtons();

    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    static std::size_t Index(MouseButton button) { return static_cast<std::size_t>(button); }
    Touch* LiveTouch(std::int64_t sourceId);
    int FreeFingerId() const;
    bool HasLiveTouch() const;

    std::array<SwitchState, kKeyCount> keys_{};
    std::array<SwitchState, kMouseButtonCount> buttons_{};
    glm::vec2 mousePosition_{0.0f};
    std::array<glm::vec2, kMouseButtonCount> pressPositions_{};
    glm::vec2 wheel_{0.0f};
    bool mousePresent_ = true;
    bool multiTouchEnabled_ = true;
    std::vector<Touch> touches_;
    std::vector<std::int64_t> sourceIds_;  // parallel to touches_
    std::vector<Deferred> deferred_;
    std::vector<Deferred> replaying_;  // deferred_ of the frame before, while it is replayed
};

}  // namespace engine::input
