#pragma once
// Where things stand in the main menu's 3D scene. The menu camera hangs straight above the
// table and looks down on it, screen-up along +z. The rooms lie on the table (height 0) in a
// grid, a little below the screen's middle so the title has room above them: two columns of
// three on tall screens, three columns of two on wide ones. An open room is lifted to
// (0, 20, 1), right under the camera and close to it. Hidden rooms wait far below, beyond what
// the camera draws.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/object.hpp"
#include "engine/render/lighting.hpp"

namespace engine {
class Camera;
}

namespace content::menu_stage {

inline constexpr int kRoomCount = 6;
inline constexpr float kCameraHeight = 33.0f;
inline constexpr float kHiddenHeight = -40.0f;
// What the camera draws: the open room is 13 units away, the table 33 and hidden rooms 73.
inline constexpr float kNearClip = 0.5f;
inline constexpr float kFarClip = 60.0f;

// Columns of the grid for a screen of this size in pixels.
int GridColumns(int screenWidth, int screenHeight);
// The room's place on the table at its hidden height, in a grid of `columns` columns.
glm::vec3 HiddenPosition(int roomIndex, int columns);

// Turns a board model (in its own XY plane, facing -z) to lie face-up on the table, its +y
// pointing up the screen.
glm::quat LayFlat();
// The camera's turn: objects given it face the camera (room labels).
glm::quat CameraRotation();

struct Rig {
    engine::GameObject* object = nullptr;
    engine::Camera* camera = nullptr;
};
// The perspective camera "Menu Camera", main camera of the scene, drawing the default layer over
// the backdrop. Its field of view is fitted by the main menu.
Rig CreateCamera();

// The light from the upper left of the screen, and a cool sky over a dim warm ground.
engine::render::Lighting MenuLighting();
void ApplyMenuLighting();

}  // namespace content::menu_stage
