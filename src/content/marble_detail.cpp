#include "content/marble_detail.hpp"

#include <glm/geometric.hpp>

#include "engine/core/object.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/runtime/renderable.hpp"

namespace content {

void MarbleDetail::Choose() {
    auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    const engine::Camera* camera = engine::Camera::main();
    if (!renderer || !camera) return;
    // The drawn radius: the screen distance from the corner's middle to a point one marble
    // radius away from it across the camera's view.
    const glm::vec3 middle = transform().position();
    const float worldRadius = marbleRadius * transform().lossyScale().x;
    const glm::vec3 side = middle + camera->transform().right() * worldRadius;
    const glm::vec3 a = camera->WorldToScreenPoint(middle), b = camera->WorldToScreenPoint(side);
    const bool large = a.z > 0.0f && glm::length(glm::vec2(b - a)) > kFineRadiusPixels;
    const auto& wanted = large ? fine : coarse;
    if (renderer->mesh != wanted) renderer->mesh = wanted;
}

}  // namespace content
