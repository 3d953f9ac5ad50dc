#include "scene/menu_effect.hpp"

#include "engine/core/object.hpp"
#include "engine/tween/tween.hpp"

namespace {

constexpr double kPopupDelay = 0.1;      // seconds at scale 0 before growing
constexpr float kScaleTime = 0.15f;      // growing or shrinking
constexpr double kSimpleHideDelay = 0.1;

}  // namespace

MenuEffect::MenuEffect() {
    Expose("Popup", &MenuEffect::Popup);
    Expose("StartPopup", &MenuEffect::StartPopup);
    Expose("GoDown", &MenuEffect::GoDown);
    Expose("FinishedGoDown", &MenuEffect::FinishedGoDown);
}

void MenuEffect::Schedule(std::deque<std::uint64_t>& pending, const char* operation, double delay) {
    pending.push_back(changes_);
    Invoke(operation, delay);
}

bool MenuEffect::StillCurrent(std::deque<std::uint64_t>& pending) {
    if (pending.empty()) return true;  // not one of ours: a tween's completion
    const std::uint64_t askedAt = pending.front();
    pending.pop_front();
    return askedAt == changes_;
}

void MenuEffect::Popup() {
    ++changes_;
    // A panel shown again while it was still shrinking away must not be hidden by the end of
    // that shrinking.
    engine::TweenSystem::Get().Stop(&gameObject());
    gameObject().SetActive(true);
    if (isSimple) return;
    transform().SetLocalScale(glm::vec3(0.0f));
    Schedule(pendingGrow_, "StartPopup", kPopupDelay);
}

void MenuEffect::StartPopup() {
    if (!StillCurrent(pendingGrow_)) return;
    engine::TweenSystem::Get().ScaleTo(&gameObject(), glm::vec3(1.0f), {kScaleTime, true, engine::Ease::Linear, ""});
}

void MenuEffect::GoDown() {
    ++changes_;
    if (isSimple) {
        Schedule(pendingHide_, "FinishedGoDown", kSimpleHideDelay);
        return;
    }
    engine::TweenSystem::Get().ScaleTo(&gameObject(), glm::vec3(0.0f),
                                       {kScaleTime, true, engine::Ease::Linear, "FinishedGoDown"});
}

void MenuEffect::FinishedGoDown() {
    if (!StillCurrent(pendingHide_)) return;
    gameObject().SetActive(false);
}
