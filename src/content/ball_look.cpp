/*
 * Start looks up the layer and the renderers, and LateUpdate then compares the ball's layer with
 * it every frame, so other code lifts a ball just by changing its layer. The lift eases towards
 * its target and, together with the height of a jump, drives the shadow's place, size and
 * strength.
 */
#include "content/ball_look.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/engine.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/runtime/renderable.hpp"

namespace content {

BallLook::BallLook(std::string layerName, Parts parts) : layerName_(std::move(layerName)), parts_(std::move(parts)) {}

void BallLook::Start() {
    layer_ = engine::RenderSystem::NameToLayer(layerName_);
    if (parts_.body) bodyRenderer_ = parts_.body->GetComponent<engine::MeshRenderer>();
    if (parts_.shadow) shadowRenderer_ = parts_.shadow->GetComponent<engine::MeshRenderer>();
    // PlaceShadow rewrites this alpha every frame, so each ball needs a material of its own. The
    // starting value is kept, as fading the faded value again would add up.
    if (shadowRenderer_) shadowAlpha_ = shadowRenderer_->OwnMaterial().color.a;
    LateUpdate();
}

void BallLook::LateUpdate() {
    const bool wanted = layer_ >= 0 && gameObject().layer() == layer_;
    if (wanted != liftedNow_ && bodyRenderer_) bodyRenderer_->material = wanted ? parts_.lifted : parts_.resting;
    liftedNow_ = wanted;
    const float target = wanted ? liftHeight : 0.0f;
    // A share of the remaining way: at 60 frames a second it is 0.2, so a lift to 0.5 goes 0.1,
    // 0.18 and on. The cap at 1 prevents overshoot after a long frame.
    const float step = std::min(1.0f, engine::Engine::Get().time().deltaTime * liftSpeed);
    lift_ += (target - lift_) * step;
    if (std::abs(target - lift_) < 1e-3f) lift_ = target;
    if (parts_.body) parts_.body->transform().SetLocalPosition({0.0f, 0.0f, -lift_});
    // A jump carries the ball object itself away from the board (towards -z).
    PlaceShadow(lift_ - transform().localPosition().z);
}

void BallLook::PlaceShadow(float heightAboveRest) {
    if (!parts_.shadow) return;
    const float height = std::max(heightAboveRest, 0.0f);
    // Cast along the light onto the surface: each unit of height moves the shadow by the
    // light's slant.
    glm::vec3 light = engine::RenderSystem::Get().lighting().direction;
    engine::Transform* parent = transform().parent();
    if (parent) light = glm::inverse(parent->rotation()) * light;
    // Sideways shift per unit of depth; light almost parallel to the board would make it huge, so
    // it counts as none.
    const glm::vec2 slant = std::abs(light.z) > 1e-3f ? glm::vec2(light) / light.z : glm::vec2(0.0f);
    const glm::vec3 ball = transform().localPosition();
    const glm::vec3 onSurface(glm::vec2(ball) + slant * height, surfaceDepth - shadowGap);
    parts_.shadow->transform().SetPosition(parent ? parent->TransformPoint(onSurface) : onSurface);
    parts_.shadow->transform().SetLocalScale(glm::vec3(1.0f + 0.45f * height));
    // At a height of 0.5 the shadow is 1.225 times as wide and its alpha is divided by 1.6.
    if (shadowRenderer_) shadowRenderer_->material->color.a = shadowAlpha_ / (1.0f + 1.2f * height);
}

}  // namespace content
