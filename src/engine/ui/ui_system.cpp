/*
 * Routes taps and pointer looks to widgets and sets the order in which they are drawn. A tap goes
 * through HandleTap to HitTest, which casts a ray from each usable root's camera at the widget
 * rectangles; a tap that hits is remembered for the current frame. After the late update,
 * ArrangeDrawing numbers the renderers and UpdateLooks picks each button's state. Within a root,
 * hit testing and drawing walk the hierarchy in the same order, so the widget drawn last is the
 * one hit; change both together.
 */
#include "engine/ui/ui_system.hpp"

#include <algorithm>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/log.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/runtime/input_system.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/runtime/renderable.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/ui_root.hpp"

namespace engine::ui {
namespace {

constexpr float kSamePoint = 0.5f;  // pixels

// Whether the ray meets the object's plane (its local z = 0) inside the rectangle.
bool RayHitsRect(const Transform& transform, const render::Ray& ray, const WidgetRect& rect) {
    const glm::mat4 world = transform.localToWorldMatrix();
    if (std::abs(glm::determinant(glm::mat3(world))) < 1e-9f) return false;  // scaled to nothing
    const glm::mat4 toLocal = glm::inverse(world);
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    // A w of 0 leaves out the translation, as a direction needs. The result need not have unit
    // length, because its length cancels out in the division below.
    const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    if (std::abs(direction.z) < 1e-9f) return false;
    // For example, a local origin z of -1000 and a direction z of 1 give a factor of 1000, where
    // the point's z is 0.
    const glm::vec3 p = origin + direction * (-origin.z / direction.z);
    return p.x >= rect.min.x && p.x <= rect.max.x && p.y >= rect.min.y && p.y <= rect.max.y;
}

// The touch area of an object that takes part in input: an enabled button, or an enabled
// sprite that blocks touches.
std::optional<WidgetRect> InputRect(GameObject& object, Button*& button) {
    button = object.GetComponent<Button>();
    if (button && button->enabled()) return button->HitRect();
    // A disabled button component does not hide its own sprite: the object can still block
    // touches, and the hit then carries no button.
    button = nullptr;
    const Sprite* sprite = object.GetComponent<Sprite>();
    if (sprite && sprite->enabled() && sprite->blocksTouches) return WidgetRectOf(object);
    return std::nullopt;
}

bool Usable(const UIRoot* root) { return root->isActiveAndEnabled() && root->camera() && root->camera()->isActiveAndEnabled(); }

}  // namespace

UISystem& UISystem::Get() {
    Engine& e = Engine::Get();
    if (auto* s = e.GetSystem<UISystem>()) return *s;
    return *e.AddSystem(std::make_unique<UISystem>());
}

UISystem::UISystem() {
    // The input system outlives no one in particular at shutdown, so the subscription checks
    // that this system is still there rather than unsubscribing.
    InputSystem::gestures().Taps().Subscribe([this, alive = std::weak_ptr<bool>(alive_)](const input::FingerTap& tap) {
        if (auto a = alive.lock(); a && *a) HandleTap(tap.position);
    });
}

UISystem::~UISystem() { *alive_ = false; }

void UISystem::Register(UIRoot* root) {
    // Removing first keeps each root in the list once and moves a re-enabled one to the end, where
    // it wins hits and UIRoot::Find meets it first.
    Unregister(root);
    roots_.push_back(root);
}

void UISystem::Unregister(UIRoot* root) { roots_.erase(std::remove(roots_.begin(), roots_.end(), root), roots_.end()); }

UIHit UISystem::HitTest(glm::vec2 screenPixel) const {
    UIHit hit;
    for (UIRoot* root : roots_) {
        if (!Usable(root)) continue;
        const render::Ray ray = root->camera()->ScreenPointToRay(screenPixel);
        ForEachActive(root->transform(), [&](GameObject& object) {
            Button* button = nullptr;
            const std::optional<WidgetRect> rect = InputRect(object, button);
            // Later hits overwrite earlier ones, so the walk must not stop at the first match.
            if (rect && RayHitsRect(object.transform(), ray, *rect)) hit = {&object, button};
        });
    }
    return hit;
}

bool UISystem::HandleTap(glm::vec2 screenPixel) {
    const std::uint64_t frame = Engine::Get().time().frameCount;
    // The list is emptied lazily, on the first tap of a new frame. TookTapAt therefore compares
    // the frame too, or it would answer from an old list.
    if (tapsFrame_ != frame) {
        tapsTaken_.clear();
        tapsFrame_ = frame;
    }
    const UIHit hit = HitTest(screenPixel);
    if (!hit.object) return false;
    // Recorded before the click, so code that the operation runs already sees the tap as taken.
    tapsTaken_.push_back(screenPixel);
    if (hit.button) hit.button->Click();
    return true;
}

bool UISystem::TookTapAt(glm::vec2 screenPixel) const {
    if (tapsFrame_ != Engine::Get().time().frameCount) return false;
    return std::any_of(tapsTaken_.begin(), tapsTaken_.end(),
                       [&](glm::vec2 p) { return glm::distance(p, screenPixel) <= kSamePoint; });
}

void UISystem::OnSceneLoaded() {
    for (const std::string& fault : ButtonBindingFaults(Engine::Get().world())) Log::Error(fault);
}

void UISystem::AfterLateUpdate() {
    // A copy, so that roots registering or unregistering during the loop cannot invalidate the
    // iteration.
    const std::vector<UIRoot*> roots = roots_;
    for (UIRoot* root : roots) {
        if (root->isActiveAndEnabled()) ArrangeDrawing(*root);
    }
    UpdateLooks();
}

void UISystem::ArrangeDrawing(UIRoot& root) const {
    const int uiLayer = RenderSystem::NameToLayer("UI");
    // Numbering restarts for each root: three renderers get 0, 4 and 8, with the numbers between
    // left for a sprite's extra parts.
    int order = 0;
    ForEachActive(root.transform(), [&](GameObject& object) {
        if (object.layer() == 0 && uiLayer >= 0) object.SetLayer(uiLayer);
        for (const auto& component : object.components()) {
            if (auto* renderable = dynamic_cast<Renderable*>(component.get())) {
                renderable->sortingOrder = order;
                order += kOrderStep;
            }
        }
    });
}

void UISystem::UpdateLooks() {
    const input::Input& in = InputSystem::input();
    glm::vec2 position, pressPosition;
    bool down, began, hovering;
    if (!in.Touches().empty()) {
        const input::Touch& touch = in.Touches().front();
        position = touch.position;
        pressPosition = touch.pressPosition;
        down = touch.phase != input::TouchPhase::Ended && touch.phase != input::TouchPhase::Cancelled;
        began = touch.phase == input::TouchPhase::Began;
        hovering = false;
    } else {
        position = in.MousePosition();
        pressPosition = in.PressPosition(input::MouseButton::Left);
        down = in.IsHeld(input::MouseButton::Left);
        began = in.WentDown(input::MouseButton::Left);
        hovering = in.MousePresent() && !down;
    }
    // The press position is tested rather than the current one, so a pointer that moved within the
    // frame still counts for where it went down.
    if (began) pressed_ = HitTest(pressPosition).button;
    if (!down) pressed_ = {};
    Button* under = down || hovering ? HitTest(position).button : nullptr;

    for (UIRoot* root : roots_) {
        if (!root->isActiveAndEnabled()) continue;
        ForEachActive(root->transform(), [&](GameObject& object) {
            Button* button = object.GetComponent<Button>();
            if (!button || !button->enabled()) return;
            ButtonState state = ButtonState::Normal;
            if (!button->isEnabled) {
                state = ButtonState::Disabled;
            } else if (button == under && down && pressed_.get() == button) {
                // The press must have begun on this button: sliding off shows Normal, and sliding
                // back while still held shows Pressed again.
                state = ButtonState::Pressed;
            } else if (button == under && hovering) {
                state = ButtonState::Hover;
            }
            button->SetState(state);
        });
    }
}

bool UIInput::ConsumesPoint(glm::vec2 screenPixel) {
    if (!Engine::Exists()) return false;
    const UISystem* system = Engine::Get().GetSystem<UISystem>();
    // The recorded tap is asked first because a click may already have closed its widget, leaving
    // HitTest nothing to find at that point.
    return system && (system->TookTapAt(screenPixel) || system->HitTest(screenPixel).object != nullptr);
}

}  // namespace engine::ui
