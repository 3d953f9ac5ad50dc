#pragma once
// The balls: glossy marbles in the six seat colours (strong highlight, soft rim light, a
// mirrored sky at grazing angles), their lifted twins with a glowing gold rim, and the soft
// contact shadow each casts on the board.
#include <array>
#include <memory>

#include "engine/core/object.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

namespace content::ball_art {

inline constexpr float kRadius = 0.72f;
inline constexpr const char* kSelectedLayer = "BallSelectedLayer";
// Where the balls' parent stands on the board object's z: a ball at a hole point (z = 0 of that
// parent) then rests a little sunk into its recess.
inline constexpr float kParentDepth = 0.35f;

struct BallLookSet {
    std::shared_ptr<engine::render::Mesh> body, shadow;
    std::shared_ptr<engine::render::Material> shadowMaterial;
    std::array<std::shared_ptr<engine::render::Material>, 6> resting, lifted;
};
BallLookSet MakeBallLooks();

engine::render::Material RestingMaterial(int seat);
engine::render::Material LiftedMaterial(int seat);

// A ball object: named "Ball", a SphereCollider of the ball's size (disabled until the ball's
// seat may touch it), a BallLook, and the children "Body" and "Shadow". Created at the origin
// without a parent.
engine::GameObject* CreateBall(const BallLookSet& looks, int seat);

}  // namespace content::ball_art
