#include "content/background.hpp"

#include <algorithm>

#include "content/palette.hpp"
#include "content/scene_layers.hpp"
#include "engine/render/mesh_builders.hpp"
#include "engine/render/procedural.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/runtime/renderable.hpp"

namespace content {

void BackdropFit::LateUpdate() {
    // The camera shows two units of height; a square as wide as the wider side covers it all.
    const float side = std::max(camera_->aspect(), 1.0f);
    // Scales a quad of 2 by 2: at aspect 1.5 it becomes 3 by 3 and just fills the width, while in
    // portrait it stays at 2 to fill the height.
    transform().SetLocalScale(glm::vec3(side, side, 1.0f));
}

engine::GameObject* CreateBackground() {
    const int layer = engine::RenderSystem::NameToLayer(scene_layers::kBackground);
    engine::GameObject* cameraObject = engine::GameObject::Create("Background Camera");
    cameraObject->SetLayer(layer);
    // Far from the board, so nothing else is near its view even by accident.
    cameraObject->transform().SetLocalPosition({0.0f, 0.0f, -5000.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->settings.projection = engine::render::Projection::Orthographic;
    camera->settings.orthographicSize = 1.0f;
    camera->settings.nearClip = 0.1f;
    camera->settings.farClip = 10.0f;
    camera->settings.depth = -10.0f;
    camera->settings.clear = engine::render::ClearMode::SolidColor;
    camera->settings.background = palette::BackgroundEdge();
    camera->settings.cullingMask = engine::render::LayerTable::Bit(layer);

    engine::GameObject* backdrop = engine::GameObject::Create("Backdrop", &cameraObject->transform());
    backdrop->SetLayer(layer);
    backdrop->transform().SetLocalPosition({0.0f, 0.0f, 5.0f});
    auto material = std::make_shared<engine::render::Material>();
    material->shading = engine::render::Shading::Unlit;
    // Read from the picture cache like the other pictures, rather than painted at every start.
    material->texture = std::make_shared<engine::render::Texture>(engine::RenderSystem::Get().pictures().Get(
        "backdrop-256", [] {
            return engine::render::RadialGradientImage(256, 256, palette::BackgroundCentre(), palette::BackgroundEdge(),
                                                       1.25f, 1.3f);
        }));
    backdrop->AddComponent<engine::MeshRenderer>(
        std::make_shared<engine::render::Mesh>(engine::render::QuadMesh(glm::vec2(2.0f))), material);
    backdrop->AddComponent<BackdropFit>(camera);
    return cameraObject;
}

}  // namespace content
