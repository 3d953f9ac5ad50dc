/*
 * Turns a mouse press or a new touch into at most one pick per frame. Update records the point,
 * clears the flag, lets the interface claim the point, and only then casts along the camera's ray.
 */
#include "camera/simple_touch_control.hpp"

#include "camera/sphere_pick.hpp"
#include "engine/core/object.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/runtime/input_system.hpp"
#include "engine/ui/ui_system.hpp"

namespace {
constexpr float kPickDistance = 50.0f;
}  // namespace

void SimpleTouchControl::Update() {
    if (!isTouchEnable) return;
    const auto& input = engine::InputSystem::input();
    if (input.WentDown(engine::input::MouseButton::Left)) {
        const glm::vec2 mouse = input.MousePosition();
        touchedPostion = {mouse.x, mouse.y, 0.0f};
        isTouched = true;
    }
    // Runs after the mouse check, so a touch beginning in the same frame replaces the mouse point.
    // The count is tested before front(), which needs a non-empty list.
    if (input.TouchCount() > 0 && input.Touches().front().phase == engine::input::TouchPhase::Began) {
        const glm::vec2 first = input.Touches().front().position;
        touchedPostion = {first.x, first.y, 0.0f};
        isTouched = true;
    }
    if (!isTouched) return;
    // Cleared before the return below, so a press the interface consumed is not picked in a later
    // frame.
    isTouched = false;
    const glm::vec2 point{touchedPostion.x, touchedPostion.y};
    // A press on a button or panel belongs to the interface, not to the models behind it.
    if (!cam || engine::ui::UIInput::ConsumesPoint(point)) return;
    touchedRay = cam->ScreenPointToRay(point);
    if (engine::GameObject* hit = PickAlong(touchedRay, kPickDistance)) hit->SendMessage("OnTouchObject");
}
