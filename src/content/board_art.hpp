#pragma once
// The wooden star board: a bevelled slab with warm procedural grain and a slight gloss, the six
// corner fields stained in their seat's colour, and a soft shadow beneath it.
#include <memory>

#include "engine/core/object.hpp"
#include "engine/render/image.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

namespace content::board_art {

// The board's surface lies at this z of the board object (the holes' images sit on it); the
// slab reaches from there away from the viewer.
inline constexpr float kSurfaceZ = 1.0f;
inline constexpr float kThickness = 1.1f;
// How far the wood reaches beyond the outer holes.
inline constexpr float kMargin = 1.05f;

// The top's picture: grain with the corner stains and the thin lines that part the corners
// from the central hexagon. `size` pixels square, covering the outline's square bounds.
engine::render::Image BoardImage(int size);

struct BoardLook {
    std::shared_ptr<engine::render::Mesh> slab;
    std::shared_ptr<engine::render::Material> wood;
    std::shared_ptr<engine::render::Mesh> shadow;
    std::shared_ptr<engine::render::Material> shadowMaterial;
};
BoardLook MakeBoardLook(int textureSize = 1024);

// The board model as a child of `parent` (the object the holes are placed under): the slab
// with its surface at kSurfaceZ and the shadow behind it.
engine::GameObject* CreateBoardModel(const BoardLook& look, engine::Transform* parent);

}  // namespace content::board_art
