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

void MenuEffect::Popup() {
    // A panel shown again while it was still shrinking away must not be hidden by the end of
    // that shrinking.
    engine::TweenSystem::Get().Stop(&gameObject());
    gameObject().SetActive(true);
    if (isSimple) return;
    transform().SetLocalScale(glm::vec3(0.0f));
    Invoke("StartPopup", kPopupDelay);
}

void MenuEffect::StartPopup() {
    engine::TweenSystem::Get().ScaleTo(&gameObject(), glm::vec3(1.0f), {kScaleTime, true, engine::Ease::Linear, ""});
}

void MenuEffect::GoDown() {
    if (isSimple) {
        Invoke("FinishedGoDown", kSimpleHideDelay);
        return;
    }
    engine::TweenSystem::Get().ScaleTo(&gameObject(), glm::vec3(0.0f),
                                       {kScaleTime, true, engine::Ease::Linear, "FinishedGoDown"});
}

void MenuEffect::FinishedGoDown() { gameObject().SetActive(false); }
