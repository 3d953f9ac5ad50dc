/*
 * Ties a scene camera to the render system and answers questions about its screen. While enabled,
 * it is listed as a plain pointer in the render system's cameras_, which main() searches. The
 * geometry queries build a new view on each call, so they follow the object and target as they are
 * now.
 */
#include "engine/runtime/camera.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/object.hpp"
#include "engine/runtime/platform_system.hpp"
#include "engine/runtime/render_system.hpp"

namespace engine {

Camera::Camera() { settings.background = {0.1f, 0.2f, 0.25f, 1.0f}; }

// Added at the end, so among several cameras marked main the earliest enabled wins.
void Camera::OnEnable() { RenderSystem::Get().cameras_.push_back(this); }

void Camera::OnDisable() {
    auto& list = RenderSystem::Get().cameras_;
    // The list does not own its cameras; a pointer left behind would dangle once the component is
    // gone.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Camera* Camera::main() {
    if (!Engine::Exists()) return nullptr;
    // Looked up without RenderSystem::Get, which would add a system just to answer the question.
    auto* system = Engine::Get().GetSystem<RenderSystem>();
    if (!system) return nullptr;
    for (Camera* c : system->cameras()) {
        if (c->isMain) return c;
    }
    return nullptr;
}

glm::ivec2 Camera::TargetSize() const {
    if (settings.target) return settings.target->Size();
    const auto s = PlatformSystem::platform().DrawableSize();
    return {std::max(s.width, 1), std::max(s.height, 1)};
}

render::Camera Camera::Snapshot() const {
    render::Camera c = settings;
    c.world = transform().localToWorldMatrix();
    return c;
}

render::CameraView Camera::View() const { return render::CameraView(Snapshot(), TargetSize()); }

Camera::ScreenCircle Camera::WorldToScreenCircle(const glm::vec3& world, float radius) const {
    const render::CameraView view = View();
    const glm::vec3 centre = view.WorldToScreenPoint(world);
    // A step along the camera's right keeps the depth, so the distance on screen is the radius in
    // pixels.
    const glm::vec3 side = view.WorldToScreenPoint(world + transform().right() * radius);
    return {centre, glm::length(glm::vec2(side) - glm::vec2(centre))};
}

float Camera::aspect() const { return View().Aspect(); }
int Camera::pixelWidth() const { return static_cast<int>(View().Viewport().width); }
int Camera::pixelHeight() const { return static_cast<int>(View().Viewport().height); }

bool Camera::Render() const { return RenderSystem::Get().RenderNow(*this); }

}  // namespace engine
