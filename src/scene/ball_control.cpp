/*
 * Changes a ball's look by moving its object between two layers recorded at creation, and lets it
 * be picked by switching its collider. Taps and the end of a move arrive as messages by name.
 */
#include "scene/ball_control.hpp"

#include <any>

#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/runtime/render_system.hpp"

BallControl::BallControl() {
    Expose("MoveFinished", &BallControl::MoveFinished);
    Expose("OnUserClickScreen", &BallControl::OnUserClickScreen);
}

void BallControl::Awake() {
    // UnSelect restores this layer, so it must be read before the ball is first selected.
    originalLayer = gameObject().layer();
    selectedLayer = engine::RenderSystem::NameToLayer("BallSelectedLayer");
    touchCollider = gameObject().GetComponent<engine::SphereCollider>();
    // A random turn about the ball's axis, so the balls' highlights do not all line up.
    transform().SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(engine::Random::Range(0, 360))});
}

void BallControl::Selected() { gameObject().SetLayer(selectedLayer); }

void BallControl::UnSelect() { gameObject().SetLayer(originalLayer); }

void BallControl::ReadyForTouch(bool state) {
    if (touchCollider) touchCollider->SetEnabled(state);
}

// The payload is a BallControl*, and std::any_cast must name exactly that type to read it.
void BallControl::OnUserClickScreen() { gameObject().SendMessageUpwards("OnClick", std::any(this)); }
