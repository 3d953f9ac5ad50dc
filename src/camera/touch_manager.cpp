#include "camera/touch_manager.hpp"

#include <algorithm>
#include <cmath>

#include "camera/input_manager.hpp"
#include "camera/view_camera.hpp"
#include "engine/runtime/input_system.hpp"
#include "engine/runtime/platform_system.hpp"
#include "engine/ui/ui_system.hpp"
#include "menus/game_state_manager.hpp"

TouchManager::TouchManager() { Expose("TouchBottomRange", &TouchManager::TouchBottomRange); }

void TouchManager::OnEnable() {
    auto& gestures = engine::InputSystem::gestures();
    if (engine::PlatformSystem::platform().MousePresent()) gestures.SetMouseSimulatesMultipleFingers(false);
    // On with a mouse too: the last match's layer switched it off when it was disabled, and a
    // screen with a mouse may have fingers as well.
    engine::InputSystem::input().SetMultiTouchEnabled(true);
    tapToken_ = gestures.Taps().Subscribe([this](const engine::input::FingerTap& tap) { OnFingerTap(tap); });
    gestureToken_ =
        gestures.Gestures().Subscribe([this](const engine::input::FingerSet& fingers) { OnGesture(fingers); });
}

void TouchManager::OnDisable() {
    isTouchEnable = false;
    engine::InputSystem::input().SetMultiTouchEnabled(false);
    auto& gestures = engine::InputSystem::gestures();
    gestures.Taps().Unsubscribe(tapToken_);
    gestures.Gestures().Unsubscribe(gestureToken_);
    tapToken_ = 0;
    gestureToken_ = 0;
}

void TouchManager::Start() {
    if (!GameStateManager::share()->Full3DViewState()) is2DView = true;
}

void TouchManager::Update() {
    const auto& input = engine::InputSystem::input();
    if (input.MouseWheel().y != 0.0f && input.MousePosition().y > bottomRange) OnWheel(input.MouseWheel().y);
}

void TouchManager::OnWheel(float notches) {
    if (!isTouchEnable || is2DView || !cam || !std::isfinite(notches)) return;
    // A fast spin of a smooth wheel comes as many notches at once; a pinch never jumps that far.
    constexpr float kMostNotches = 3.0f;
    cam->ChangeZoom(1.0f + kWheelNotchPinch * std::clamp(notches, -kMostNotches, kMostNotches));
}

void TouchManager::OnFingerTap(const engine::input::FingerTap& finger) {
    if (!isTouchEnable || finger.fingerCount != 1 || finger.position.y <= bottomRange) return;
    // A tap on a button or panel belongs to the interface, not to the board below it.
    if (engine::ui::UIInput::ConsumesPoint(finger.position)) return;
    if (touch) touch->TouchedScreen(finger.position);
}

void TouchManager::OnGesture(const engine::input::FingerSet& fingers) {
    if (!isTouchEnable || is2DView || !cam) return;
    // A gesture that involves the bar belongs to the bar for this frame.
    for (const auto& finger : fingers) {
        if (finger.position.y < bottomRange) return;
    }
    const glm::vec2 movement = fingers.AverageMovement();
    if (fingers.size() == 2) {
        cam->ChangeHeight(movement.y);
        cam->ChangeZoom(fingers.PinchScale());
        cam->ChangeAngle(fingers.TwistDegrees());
    } else if (fingers.size() == 1) {
        const auto& input = engine::InputSystem::input();
        if (!input.MousePresent() || input.IsHeld(engine::input::MouseButton::Left)) {
            cam->Moving(movement);
        } else if (input.IsHeld(engine::input::MouseButton::Right)) {
            cam->ChangeAngle(movement.x / 5.0f);
            cam->ChangeHeight(movement.y);
        }
    }
}
