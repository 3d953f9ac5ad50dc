#pragma once
// Round shapes made by turning a profile about the local z axis: hole recesses, rims, rings
// and glow tubes. Heights rise towards the viewer (local -z), as the board's "up" does.
#include <vector>

#include "engine/render/color.hpp"
#include "engine/render/mesh_data.hpp"

namespace content {

struct ProfilePoint {
    float radius = 0.0f;
    float height = 0.0f;  // above the local z = 0 plane, towards -z
    float tilt = 0.0f;    // radians the normal leans from "up" outwards (negative: towards the axis)
    engine::render::Color color{1.0f};
    float v = 0.0f;       // texture coordinate along the profile (u runs around)
};

// Bands that widen outwards face up (towards -z); a wall rising at one radius faces the axis.
// Consecutive points make one band.
engine::render::MeshData LatheMesh(const std::vector<ProfilePoint>& profile, int segments = 40);

}  // namespace content
