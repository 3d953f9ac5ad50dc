#pragma once
// The camera over the board: orthographic, hanging on a pivot at the board's centre, on the
// negative-y side (seat 0's corner) and looking down at the pivot. It draws the board's layers
// after the backdrop and clears only depth, so the gradient shows around the board.
#include <cmath>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class Camera;
}

namespace content::board_camera {

inline constexpr float kDistance = 56.0f;     // from the pivot; every allowed height has room
inline constexpr float kHomeHeight = -42.0f;  // along the board's normal, towards the viewer
inline constexpr float kHomeHalfWidth = 11.5f;

struct Rig {
    engine::GameObject* pivot = nullptr;
    engine::GameObject* camera = nullptr;
    engine::Camera* component = nullptr;
};

// The camera's offset from the pivot at a height (negative, towards the viewer).
glm::vec3 OffsetAtHeight(float height, float distance = kDistance);

// A pivot named "Camera Pivot" under `parent` with the main camera "Main Camera" below it,
// turned to look at the pivot.
Rig CreateRig(engine::Transform* parent = nullptr);

// Keeps an orthographic camera showing a fixed half-width whatever the screen's shape.
class FitHalfWidth : public engine::Component {
public:
    FitHalfWidth(engine::Camera* camera, float halfWidth) : camera_(camera), halfWidth_(halfWidth) {}
    void Start() override { LateUpdate(); }
    void LateUpdate() override;

private:
    engine::Camera* camera_;
    float halfWidth_;
};

}  // namespace content::board_camera
