#include "content/menu_stage.hpp"

#include <glm/geometric.hpp>

#include "content/board_lighting.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/runtime/render_system.hpp"

namespace content::menu_stage {
namespace {

constexpr float kColumnSpacing = 12.9f;
constexpr float kRowSpacing = 15.6f;
// The grid's middle row stands this far below the open room's line (towards the screen bottom).
constexpr float kGridDrop = 3.8f;
constexpr glm::vec3 kOpenPoint{0.0f, 20.0f, 1.0f};

}  // namespace

glm::vec3 HiddenPosition(int roomIndex) {
    const int column = roomIndex % 2;
    const int row = roomIndex / 2;
    const float x = (static_cast<float>(column) - 0.5f) * kColumnSpacing;
    const float z = kOpenPoint.z - kGridDrop + (1.0f - static_cast<float>(row)) * kRowSpacing;
    return {x, kHiddenHeight, z};
}

glm::quat LayFlat() { return engine::Transform::QuaternionFromEuler({90.0f, 0.0f, 0.0f}); }

glm::quat CameraRotation() {
    // Looking straight down (+z of the camera is world -y) with the screen's top towards +z.
    const glm::mat3 basis(glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0.0f, -1.0f, 0.0f));
    return glm::quat_cast(basis);
}

Rig CreateCamera() {
    Rig rig;
    rig.object = engine::GameObject::Create("Menu Camera");
    rig.object->transform().SetPosition({kOpenPoint.x, kCameraHeight, kOpenPoint.z});
    rig.object->transform().SetRotation(CameraRotation());
    rig.camera = rig.object->AddComponent<engine::Camera>();
    rig.camera->isMain = true;
    auto& settings = rig.camera->settings;
    settings.projection = engine::render::Projection::Perspective;
    settings.nearClip = kNearClip;
    settings.farClip = kFarClip;
    settings.depth = 0.0f;
    settings.clear = engine::render::ClearMode::DepthOnly;
    settings.cullingMask = engine::RenderSystem::Get().layers().Mask({"Default"});
    return rig;
}

engine::render::Lighting MenuLighting() {
    engine::render::Lighting light = BoardLighting();
    light.direction = glm::normalize(glm::vec3(0.4f, -0.85f, -0.35f));
    light.up = glm::vec3(0.0f, 1.0f, 0.0f);
    return light;
}

void ApplyMenuLighting() { engine::RenderSystem::Get().lighting() = MenuLighting(); }

}  // namespace content::menu_stage
