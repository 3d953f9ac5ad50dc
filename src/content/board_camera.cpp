/*
 * Hangs an orthographic camera from a pivot at a constant distance and ties its vertical size to a
 * wanted half-width.
 */
#include "content/board_camera.hpp"

#include <algorithm>

#include "content/scene_layers.hpp"
#include "engine/runtime/camera.hpp"

namespace content::board_camera {

// Pythagoras keeps the distance constant: height -42 at distance 56 gives y = -sqrt(3136 - 1764),
// about -37. A height beyond the distance is clamped to y = 0.
glm::vec3 OffsetAtHeight(float height, float distance) {
    return {0.0f, -std::sqrt(std::max(distance * distance - height * height, 0.0f)), height};
}

Rig CreateRig(engine::Transform* parent) {
    Rig rig;
    rig.pivot = engine::GameObject::Create("Camera Pivot", parent);
    rig.camera = engine::GameObject::Create("Main Camera", &rig.pivot->transform());
    rig.camera->transform().SetLocalPosition(OffsetAtHeight(kHomeHeight));
    rig.camera->transform().LookAt(rig.pivot->transform().position(), glm::vec3(0.0f, 0.0f, -1.0f));
    rig.component = rig.camera->AddComponent<engine::Camera>();
    rig.component->isMain = true;
    auto& settings = rig.component->settings;
    settings.projection = engine::render::Projection::Orthographic;
    settings.orthographicSize = kHomeHalfWidth / 0.75f;
    settings.nearClip = 1.0f;
    settings.farClip = 200.0f;
    settings.depth = 0.0f;
    settings.clear = engine::render::ClearMode::DepthOnly;
    settings.cullingMask = scene_layers::BoardMask();
    return rig;
}

void FitHalfWidth::LateUpdate() {
    // The orthographic size is half the view's height, so half-width 11.5 at aspect 0.5 needs 23;
    // the floor avoids dividing by zero.
    camera_->SetOrthographicSize(halfWidth_ / std::max(camera_->aspect(), 1e-3f));
}

}  // namespace content::board_camera
