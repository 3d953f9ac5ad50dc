/*
 * Describes the board's light as a plain value and installs it in the render system.
 */
#include "content/board_lighting.hpp"

#include <glm/geometric.hpp>

#include "engine/runtime/render_system.hpp"

namespace content {

engine::render::Lighting BoardLighting() {
    engine::render::Lighting light;
    light.direction = glm::normalize(glm::vec3(0.34f, 0.45f, 0.83f));
    light.color = engine::render::Color(1.0f, 0.95f, 0.88f, 1.0f);
    light.intensity = 0.82f;
    light.ambientSky = engine::render::Color(0.36f, 0.39f, 0.45f, 1.0f);
    light.ambientGround = engine::render::Color(0.17f, 0.14f, 0.12f, 1.0f);
    light.up = glm::vec3(0.0f, 0.0f, -1.0f);  // the board's "up" faces the viewer
    return light;
}

// Assigns through the returned reference, replacing the whole lighting state, so further
// adjustments must follow this call.
void ApplyBoardLighting() { engine::RenderSystem::Get().lighting() = BoardLighting(); }

}  // namespace content
