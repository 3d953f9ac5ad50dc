/*
 * Makes one pick for each call that has a camera; `touchedRay` keeps the latest ray even when it
 * hits nothing.
 */
#include "camera/input_manager.hpp"

#include "camera/sphere_pick.hpp"
#include "engine/core/object.hpp"
#include "engine/runtime/camera.hpp"

namespace {
constexpr float kPickDistance = 100.0f;
}  // namespace

void InputManager::TouchedScreen(glm::vec2 touchedScreenPosition) {
    if (!cam) return;
    touchedRay = cam->ScreenPointToRay(touchedScreenPosition);
    if (engine::GameObject* hit = PickAlong(touchedRay, kPickDistance)) hit->SendMessage("OnUserClickScreen");
}
