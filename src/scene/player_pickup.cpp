/*
 * Holds one lifted ball at a time and moves this object onto it every frame, so trails made as its
 * children are drawn along the ball's path until they are detached.
 */
#include "scene/player_pickup.hpp"

#include "engine/runtime/renderable.hpp"
#include "scene/ball_control.hpp"

void PlayerPickup::Update() { FollowBall(); }

void PlayerPickup::FollowBall() {
    if (!pickupedBall) return;
    // A resting ball leaves the hand where it is, so a still screen changes nothing.
    const glm::vec3 at = pickupedBall->transform().position();
    if (transform().position() != at) transform().SetPosition(at);
}

void PlayerPickup::PickUp(BallControl* ball) {
    ReleaseBall();
    pickupedBall = ball;
    ball->Selected();
}

void PlayerPickup::ReleaseBall() {
    if (!pickupedBall) return;
    pickupedBall->UnSelect();
    pickupedBall = nullptr;
}

void PlayerPickup::CreateTrail(float trailTime) {
    // Catches up with the ball first: the trail is placed at this object's origin and would
    // otherwise start where the ball was at the last Update.
    FollowBall();
    engine::GameObject* object = engine::Instantiate(trailTemplate);
    if (!object) return;
    trail = object;
    object->transform().SetParent(&transform(), false);
    object->transform().SetLocalPosition(glm::vec3(0.0f));
    object->transform().SetLocalScale(glm::vec3(1.0f));
    if (auto* renderer = object->GetComponentInChildren<engine::TrailRenderer>(true)) renderer->SetTime(trailTime);
}

void PlayerPickup::ReleaseTrail() { transform().DetachChildren(); }
