#pragma once
// The scene's light: one directional light and a two-colour ambient (sky above,
// ground below), the same for every camera of a frame.
#include <glm/vec3.hpp>

#include "engine/render/color.hpp"

namespace engine::render {

struct Lighting {
    glm::vec3 direction{0.3f, -0.5f, 0.8f};  // where the light travels, world space
    Color color{1.0f, 0.97f, 0.92f, 1.0f};
    float intensity = 1.0f;
    Color ambientSky{0.38f, 0.40f, 0.45f, 1.0f};
    Color ambientGround{0.22f, 0.20f, 0.20f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};           // towards the sky
};

}  // namespace engine::render
