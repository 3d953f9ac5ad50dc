/*
 * Projects one marble's radius to the screen at Start and in each LateUpdate, and swaps the
 * renderer's mesh when the pixel threshold is crossed.
 */
#include "content/marble_detail.hpp"

#include "engine/core/object.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/runtime/renderable.hpp"

namespace content {

void MarbleDetail::Choose() {
    auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    const engine::Camera* camera = engine::Camera::main();
    if (!renderer || !camera) return;
    // The drawn radius of a marble at the corner's middle.
    const engine::Camera::ScreenCircle drawn =
        camera->WorldToScreenCircle(transform().position(), marbleRadius * transform().lossyScale().x);
    // A centre with no positive depth takes the coarse mesh, whatever radius was computed for it.
    const bool large = drawn.centre.z > 0.0f && drawn.radius > kFineRadiusPixels;
    const auto& wanted = large ? fine : coarse;
    if (renderer->mesh != wanted) renderer->mesh = wanted;
}

}  // namespace content
