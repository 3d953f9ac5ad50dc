#pragma once
// The match's touch layer: a one-finger tap above the menu bar becomes a pick in the 3D scene,
// and in the full 3D view drags, pinches and twists steer the view camera; the mouse wheel
// zooms as a pinch does.
#include "camera/touch_state.hpp"
#include "engine/core/component.hpp"
#include "engine/input/callback_list.hpp"
#include "engine/input/finger_set.hpp"
#include "engine/input/gesture_recognizer.hpp"

class InputManager;
class ViewCamera;

class TouchManager : public engine::Component, public TouchState {
public:
    TouchManager();
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void TouchBottomRange(float range) { bottomRange = range; }
    void OnFingerTap(const engine::input::FingerTap& finger);
    void OnGesture(const engine::input::FingerSet& fingers);
    // Zooms the full 3D view by a wheel movement (notches, positive away from the user: in).
    void OnWheel(float notches);

    // One wheel notch stands for a pinch to 1.1 times apart (in) or 0.9 (out), so notches add
    // up alike either way, however many come in one frame.
    static constexpr float kWheelNotchPinch = 0.1f;

    float bottomRange = 0.0f;
    InputManager* touch = nullptr;
    ViewCamera* cam = nullptr;

private:
    engine::input::SubscriptionToken tapToken_ = 0;
    engine::input::SubscriptionToken gestureToken_ = 0;
};
