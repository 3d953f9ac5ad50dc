#pragma once
// The rooms of the main menu: each a small wooden star board with its 121 holes, ten marbles on
// each of its six corners (glossy in the seat's colour while the seat is taken, matt grey while
// it is empty), a seat label over each corner shown while the room is open, and the room's
// name on a dark rounded mat beneath it.
//
//   Room<r>       ConfigGameRoom, at its hidden position
//     Model       the board laid flat and scaled down
//       Board       ObjectOnTouch (index 10), BoxCollider, MeshRenderer
//       Corner<s>   ObjectOnTouch (index s), BoxCollider, MeshRenderer
//     Mat         background element 0, with the room's name "Name"
//     Label<s>    the seat labels, facing the camera
#include <array>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/object.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

class ConfigGameRoom;

namespace content::room_art {

// Board units to world units.
inline constexpr float kModelScale = 0.48f;

struct RoomLook {
    std::shared_ptr<engine::render::Mesh> slab, shadow;
    std::shared_ptr<engine::render::Material> wood, shadowMaterial;
    // The ten marbles of each corner, around the corner's middle, coloured by vertex.
    std::array<std::shared_ptr<engine::render::Mesh>, 6> marbles;
    std::shared_ptr<engine::render::Material> occupied, empty;
    std::shared_ptr<engine::render::Mesh> mat;
    std::shared_ptr<engine::render::Material> matMaterial;
};
RoomLook MakeRoomLook();

// A room of index `index` under `parent`, at `position`, its labels turned by `faceCamera`.
// Build it under an inactive parent: the room reads its fields when it wakes.
ConfigGameRoom* CreateRoom(const RoomLook& look, int index, const glm::vec3& position, const glm::quat& faceCamera,
                           engine::Transform* parent);

}  // namespace content::room_art
