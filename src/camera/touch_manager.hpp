#pragma once
// The match's touch layer: a one-finger tap above the menu bar becomes a pick in the 3D scene,
// and in the full 3D view drags, pinches and twists steer the view camera.
#include "engine/core/component.hpp"
#include "engine/input/callback_list.hpp"
#include "engine/input/finger_set.hpp"
#include "engine/input/gesture_recognizer.hpp"

class InputManager;
class ViewCamera;

class TouchManager : public engine::Component {
public:
    TouchManager();
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void TouchBottomRange(float range) { bottomRange = range; }
    // Opens touch unless a panel holds it shut: the opening's last step, which may come while
    // the player has a panel up.
    void OpenTouch() {
        if (!isHeldByPanel) isTouchEnable = true;
    }
    void OnFingerTap(const engine::input::FingerTap& finger);
    void OnGesture(const engine::input::FingerSet& fingers);

    bool isTouchEnable = false;
    // Set by the match interface while one of its panels is shown.
    bool isHeldByPanel = false;
    bool is2DView = false;
    float bottomRange = 0.0f;
    InputManager* touch = nullptr;
    ViewCamera* cam = nullptr;

private:
    engine::input::SubscriptionToken tapToken_ = 0;
    engine::input::SubscriptionToken gestureToken_ = 0;
};
