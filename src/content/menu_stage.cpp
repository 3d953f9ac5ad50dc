/*
 * Computes the menu's 3D layout: grid positions for the rooms, the rotations for flat models and
 * for the camera, and the camera and light that go with them. The grid and the camera both start
 * from kOpenPoint, so changing it moves them together.
 */
#include "content/menu_stage.hpp"

#include <glm/geometric.hpp>

#include "content/board_lighting.hpp"
#include "content/room_art.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/runtime/render_system.hpp"
#include "menus/main_menu.hpp"

namespace content::menu_stage {
namespace {

// Gaps between the rooms' mats.
constexpr float kColumnGap = 0.5f;
constexpr float kRowGap = 0.3f;
// The grid's middle stands this far below the open room's line (towards the screen bottom).
constexpr float kGridDrop = 3.8f;
constexpr glm::vec3 kOpenPoint{0.0f, 20.0f, 1.0f};

}  // namespace

int GridColumns(int screenWidth, int screenHeight) {
    // Tests height / width against the ratio, multiplied out so that a zero width causes no
    // division.
    const bool wide = static_cast<float>(screenHeight) < MainMenu::kWideScreenRatio * static_cast<float>(screenWidth);
    return wide ? 3 : 2;
}

glm::vec3 HiddenPosition(int roomIndex, int columns) {
    // Rounds up: six rooms in two columns give (6 + 1) / 2 = 3 rows, in three columns (6 + 2) / 3
    // = 2.
    const int rows = (kRoomCount + columns - 1) / columns;
    const int column = roomIndex % columns;
    const int row = roomIndex / columns;
    const glm::vec2 spacing = room_art::Footprint() + glm::vec2(kColumnGap, kRowGap);
    const float x = (static_cast<float>(column) - 0.5f * static_cast<float>(columns - 1)) * spacing.x;
    // Row 0 gets the largest z, the top of the screen. With three rows the middle one lies at 1 -
    // 3.8 = -2.8.
    const float z = kOpenPoint.z - kGridDrop + (0.5f * static_cast<float>(rows - 1) - static_cast<float>(row)) * spacing.y;
    return {x, kHiddenHeight, z};
}

glm::quat LayFlat() { return engine::Transform::QuaternionFromEuler({90.0f, 0.0f, 0.0f}); }

glm::quat CameraRotation() {
    // Looking straight down (+z of the camera is world -y) with the screen's top towards +z.
    const glm::mat3 basis(glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0.0f, -1.0f, 0.0f));
    // The columns are the images of x, y and z. They form a proper rotation (x cross y gives z),
    // which quat_cast needs.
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
    // Clearing only depth keeps the colours already drawn behind the rooms.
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
