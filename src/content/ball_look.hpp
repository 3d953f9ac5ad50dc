#pragma once
// How a ball shows itself: its glossy body, lifted and glowing with a gold rim while the ball
// object is on "BallSelectedLayer", and a soft contact shadow that stays on the board's surface
// and spreads and fades as the body rises (lifted or jumping).
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/render/material.hpp"

namespace engine {
class MeshRenderer;
}

namespace content {

class BallLook : public engine::Component {
public:
    struct Parts {
        engine::GameObject* body = nullptr;    // child drawn as the ball
        engine::GameObject* shadow = nullptr;  // child drawn as the shadow
        std::shared_ptr<engine::render::Material> resting, lifted;
    };
    BallLook(std::string layerName, Parts parts);

    void Start() override;
    void LateUpdate() override;

    bool lifted() const { return liftedNow_; }
    // How far the body stands above the ball object now.
    float lift() const { return lift_; }

    // The board's surface as a distance along the ball parent's +z from its origin.
    float surfaceDepth = 0.65f;
    float liftHeight = 0.5f;   // how far a lifted body rises
    float liftSpeed = 12.0f;   // per second, of the remaining way
    float shadowGap = 0.06f;   // the shadow floats this far above the surface

private:
    void PlaceShadow(float heightAboveRest);

    std::string layerName_;
    int layer_ = -1;
    Parts parts_;
    engine::MeshRenderer* bodyRenderer_ = nullptr;
    engine::MeshRenderer* shadowRenderer_ = nullptr;
    float shadowAlpha_ = 1.0f;
    float lift_ = 0.0f;
    bool liftedNow_ = false;
};

}  // namespace content
