#include "engine/ui/ui_root.hpp"

#include <algorithm>

#include "engine/core/object.hpp"
#include "engine/render/layers.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/runtime/platform_system.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/ui/anchor.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui {
namespace {

// The camera stands this far in front of the root's plane, so widgets may sit a good way
// either side of it (seat tokens in front of a panel, say).
constexpr float kCameraDistance = 1000.0f;
// The fewest UI units a screen wider than tall is high (upright tablets are about 1470).
constexpr float kLeastLandscapeHeight = 1400.0f;

float ScreenWidth() { return static_cast<float>(std::max(Screen::width(), 1)); }
float ScreenHeight() { return static_cast<float>(std::max(Screen::height(), 1)); }

}  // namespace

UIRoot* UIRoot::Find() {
    if (!Engine::Exists()) return nullptr;
    const UISystem* system = Engine::Get().GetSystem<UISystem>();
    if (!system) return nullptr;
    const auto& roots = system->roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        if ((*it)->isActiveAndEnabled()) return *it;
    }
    return nullptr;
}

void UIRoot::Awake() {
    UISystem::Get();
    camera_ = gameObject().GetComponentInChildren<Camera>(true);
    if (!camera_) camera_ = GameObject::Create("UI Camera", &transform())->AddComponent<Camera>();
    FitCamera();
}

void UIRoot::OnEnable() {
    UISystem::Get().Register(this);
    Refresh();
}

void UIRoot::OnDisable() { UISystem::Get().Unregister(this); }

void UIRoot::Update() {
    if (manualWidth != fittedWidth_ || Screen::width() != fittedScreenWidth_ || Screen::height() != fittedScreenHeight_) {
        Refresh();
    }
}

void UIRoot::SetManualWidth(int width) {
    manualWidth = width;
    Refresh();
}

float UIRoot::uiWidth() const {
    // A screen wider than tall (a phone turned sideways) is made wide enough to be
    // kLeastLandscapeHeight units high, so that panels laid out for upright screens still fit.
    const float width = static_cast<float>(manualWidth);
    if (ScreenWidth() <= ScreenHeight()) return width;
    return std::max(width, kLeastLandscapeHeight * ScreenWidth() / ScreenHeight());
}
float UIRoot::uiHeight() const { return uiWidth() * ScreenHeight() / ScreenWidth(); }
float UIRoot::unitsPerPixel() const { return uiWidth() / ScreenWidth(); }

glm::vec2 UIRoot::ScreenToUI(glm::vec2 screenPixel) const {
    return (screenPixel - glm::vec2(ScreenWidth(), ScreenHeight()) * 0.5f) * unitsPerPixel();
}

glm::vec2 UIRoot::UIToScreen(glm::vec2 uiPoint) const {
    return uiPoint / unitsPerPixel() + glm::vec2(ScreenWidth(), ScreenHeight()) * 0.5f;
}

void UIRoot::Refresh() {
    FitCamera();
    for (Anchor* anchor : gameObject().GetComponentsInChildren<Anchor>()) anchor->Apply();
}

void UIRoot::FitCamera() {
    fittedWidth_ = manualWidth;
    fittedScreenWidth_ = Screen::width();
    fittedScreenHeight_ = Screen::height();
    if (!camera_) return;
    const int uiLayer = RenderSystem::NameToLayer("UI");
    render::Camera& c = camera_->settings;
    c.projection = render::Projection::Orthographic;
    c.orthographicSize = uiHeight() * 0.5f * transform().lossyScale().y;
    c.nearClip = 0.1f;
    c.farClip = 2.0f * kCameraDistance;
    c.clear = render::ClearMode::DepthOnly;
    c.cullingMask = uiLayer >= 0 ? render::LayerTable::Bit(uiLayer) : 0u;
    c.depth = cameraDepth;
    camera_->transform().SetLocalPosition({0.0f, 0.0f, -kCameraDistance});
    camera_->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (uiLayer >= 0) camera_->gameObject().SetLayer(uiLayer);
}

}  // namespace engine::ui
