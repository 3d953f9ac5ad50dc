#include "content/upright_billboard.hpp"

#include <glm/geometric.hpp>

#include "engine/core/object.hpp"
#include "engine/runtime/camera.hpp"

namespace content {

void UprightBillboard::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    engine::Transform* parent = transform().parent();
    if (!camera || !parent) return;
    const glm::vec3 up = glm::normalize(parent->rotation() * glm::vec3(0.0f, 0.0f, -1.0f));
    const glm::vec3 view = camera->transform().forward();
    // The sprite's front (-z) faces the camera: its +z runs along the view, flattened onto the board.
    const glm::vec3 away = view - up * glm::dot(view, up);
    if (glm::length(away) < 1e-4f) return;  // looking straight down: any turn will do
    transform().LookAt(transform().position() + glm::normalize(away), up);
}

}  // namespace content
