#pragma once
// The backdrop behind everything: a soft radial gradient from deep teal at the middle of the
// screen to dark navy at its edges, drawn by its own camera before all others.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class Camera;
}

namespace content {

// Keeps the backdrop square and covering the camera's view whatever the screen's shape.
class BackdropFit : public engine::Component {
public:
    explicit BackdropFit(engine::Camera* camera) : camera_(camera) {}
    void Start() override { LateUpdate(); }
    void LateUpdate() override;

private:
    engine::Camera* camera_;
};

// The background camera (depth -10, drawing only the "Background" layer) with the gradient in
// front of it. Returns the camera's object.
engine::GameObject* CreateBackground();

}  // namespace content
