#include "scene/player_label_action.hpp"

#include "engine/core/object.hpp"
#include "engine/tween/tween.hpp"

namespace {

constexpr float kRiseTime = 0.2f;
constexpr glm::vec3 kRisingScale{35.0f, 40.0f, 40.0f};
constexpr glm::vec3 kRaisedScale{40.0f, 40.0f, 40.0f};

}  // namespace

PlayerLabelAction::PlayerLabelAction() {
    Expose("RiseUp", &PlayerLabelAction::RiseUp);
    Expose("RiseDone", &PlayerLabelAction::RiseDone);
    Expose("GoDown", &PlayerLabelAction::GoDown);
}

void PlayerLabelAction::RiseUp() {
    transform().SetLocalScale(kRisingScale);
    engine::TweenSystem::Get().MoveTo(&gameObject(), targetLocation, {kRiseTime, true, engine::Ease::Linear, "RiseDone"});
}

void PlayerLabelAction::RiseDone() {
    engine::TweenSystem::Get().ScaleTo(&gameObject(), kRaisedScale, {kRiseTime, true, engine::Ease::Spring, ""});
}

void PlayerLabelAction::GoDown() {
    transform().SetLocalPosition(glm::vec3(0.0f));
    // A rise still under way would carry the label up again: an instant move to the same
    // place replaces it (and, unlike stopping every tween, leaves the scale alone).
    engine::TweenSystem::Get().MoveTo(&gameObject(), glm::vec3(0.0f), {0.0f, true, engine::Ease::Linear, ""});
}
