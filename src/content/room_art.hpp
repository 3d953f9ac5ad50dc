#pragma once
// The rooms of the main menu: each a small wooden star board with its 121 holes, ten marbles on
// each of its six corners (glossy in the seat's colour while the seat is taken, matt grey while
// it is empty), a seat label over each corner shown while the room is open, and the room's
// name on a dark rounded mat beneath it.
//
//   Room<r>       at its hidden position (the menu's wiring gives it its ConfigGameRoom)
//     Model       the board laid flat (turned by `layFlat`) and scaled down
//       Board       ObjectOnTouch (index 10), BoxCollider, MeshRenderer
//       Corner<s>   ObjectOnTouch (index s), BoxCollider, MeshRenderer, MarbleDetail
//       Mat         background element 0
//     Name        the room's name, under the board
//     Label<s>    the seat labels, facing the camera
#include <array>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/object.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "menus/main_menu_wiring.hpp"

namespace content::room_art {

// Board units to world units.
inline constexpr float kModelScale = 0.54f;

// The mat's size on the table, world units (the room's footprint in the grid).
glm::vec2 Footprint();

struct RoomLook {
    std::shared_ptr<engine::render::Mesh> slab, shadow;
    std::shared_ptr<engine::render::Material> wood, shadowMaterial;
    // The ten marbles of each corner, around the corner's middle, coloured by vertex: fine for
    // an open room, coarse for the thumbnails (a corner's MarbleDetail picks one).
    std::array<std::shared_ptr<engine::render::Mesh>, 6> marbles, thumbnailMarbles;
    std::shared_ptr<engine::render::Material> occupied, empty;
    std::shared_ptr<engine::render::Mesh> mat;
    std::shared_ptr<engine::render::Material> matMaterial;
};
RoomLook MakeRoomLook();

struct RoomPose {
    glm::vec3 position{0.0f};  // where the room stands when the scene loads
    glm::quat layFlat{1.0f, 0.0f, 0.0f, 0.0f};     // turns the board (its own XY plane, facing -z) onto the table
    glm::quat faceCamera{1.0f, 0.0f, 0.0f, 0.0f};  // turns the labels towards the camera
};

// The looks of room `index` under `parent`. Build it under an inactive parent: the room's
// controller reads its fields when it wakes.
RoomParts CreateRoom(const RoomLook& look, int index, const RoomPose& pose, engine::Transform* parent);

}  // namespace content::room_art
