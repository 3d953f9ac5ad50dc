/*
 * Turns key presses into the actions a tap or click would cause. GatherTargets offers the focus
 * ring an open panel's buttons, the marked holes or the balls, and each board target carries a
 * callback into the board's input hub. Update handles the direct keys, and PressWithoutFocus gives
 * a default action when nothing is focused. OpenPanel decides for all of them whether a panel or
 * the board is in charge, and choosingBall_ switches from holes back to balls.
 */
#include "scene/game_menu_keys.hpp"

#include "camera/touch_manager.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/runtime/input_system.hpp"
#include "engine/ui/button.hpp"
#include "match/board_control.hpp"
#include "match/centre_input_control.hpp"
#include "scene/ball_control.hpp"
#include "scene/create_board.hpp"
#include "scene/game_complete_menu.hpp"
#include "scene/game_menu.hpp"
#include "scene/menu_effect.hpp"

namespace {

using engine::input::Key;

// How far around a ball's or hole's centre the ring goes, in world units.
constexpr float kBallFocusRadius = 0.55f;
constexpr float kHoleFocusRadius = 0.5f;

bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

engine::GameObject* PanelObject(MenuEffect* panel) { return panel ? &panel->gameObject() : nullptr; }

// A ball counts only while its collider is on, the same switch that makes it available to touch.
bool Touchable(const BallControl* ball) {
    return ball && ball->isActiveAndEnabled() && ball->touchCollider && ball->touchCollider->enabled();
}

}  // namespace

// The address serves only as an identity: it changes when a panel opens, closes or gives way to
// another, and so tells one set of targets from the next.
const void* GameMenuKeys::Scope() const {
    engine::GameObject* panel = OpenPanel();
    return panel ? static_cast<const void*>(panel) : board;
}

engine::GameObject* GameMenuKeys::OpenPanel() const {
    if (!menu) return nullptr;
    // The question first: while it pops up, the options panel is still going down.
    engine::GameObject* panels[] = {PanelObject(menu->quitMenu),
                                    menu->gameCompleteMenu ? &menu->gameCompleteMenu->gameObject() : nullptr,
                                    PanelObject(menu->optionMenu)};
    for (engine::GameObject* panel : panels) {
        if (Shown(panel)) return panel;
    }
    return nullptr;
}

std::vector<engine::ui::FocusTarget> GameMenuKeys::GatherTargets() {
    std::vector<engine::ui::FocusTarget> targets;
    if (engine::GameObject* panel = OpenPanel()) {
        // The panel's list is returned even when it is empty, so the focus cannot slip through to
        // the board behind it.
        if (menu->root) engine::ui::AddButtonTargets(targets, *panel, *menu->root);
        return targets;
    }
    // On the turn of a seat that is not local there is nothing to choose, so the ring gets no
    // targets.
    if (!board || !camera || !board->currentPlayer || !board->currentPlayer->isLocalPlayer) return targets;
    if (menu && menu->screenTouch && !menu->screenTouch->isTouchEnable) return targets;
    CentreInputControl* centre = board->centre;
    if (!centre) return targets;
    const BoardControl::NextLocationData* marked = board->curretNextLocation.get();
    // A record without a marking, or with no available location, does not count; the balls are
    // offered instead.
    const bool holesOffered = marked && marked->hasMarking && marked->availableLocation() > 0;
    // The request to choose another ball holds only while the board still allows a selection. Once
    // it does not, the marked holes are offered even if choosingBall_ is still true.
    if (holesOffered && !(choosingBall_ && board->CanSelectBall())) {
        for (BaseHole* hole : marked->nextLocation) {
            if (!hole) continue;
            // The ring is placed on the visible image where there is one, but the hole itself
            // stays the target's identity and the thing clicked.
            const engine::GameObject* image = hole->imageBody ? hole->imageBody : &hole->gameObject();
            engine::ui::AddWorldTarget(targets, hole, *camera, image->transform().position(), kHoleFocusRadius,
                                       [centre, hole] { centre->OnClick(hole); });
        }
        return targets;
    }
    for (BallControl* ball : board->currentPlayer->balls) {
        if (!Touchable(ball)) continue;
        engine::ui::AddWorldTarget(targets, ball, *camera, ball->transform().position(), kBallFocusRadius,
                                   [this, centre, ball] {
                                       // Cleared before the click, so that the next gathering can
                                       // offer the holes marked for this ball.
                                       choosingBall_ = false;
                                       centre->OnClick(ball);
                                   });
    }
    return targets;
}

std::string GameMenuKeys::FocusName() const {
    if (!focus || !focus->ringShown()) return "";
    // Targets are known by address alone, so the name is found by comparing that address with the
    // balls, then the marked holes, then the open panel's buttons. An address found in none of
    // them gives an empty name.
    const void* id = focus->focused();
    if (board && board->currentPlayer) {
        for (const BallControl* ball : board->currentPlayer->balls) {
            if (ball == id) return ball->location.key();
        }
    }
    if (board && board->curretNextLocation) {
        for (const BaseHole* hole : board->curretNextLocation->nextLocation) {
            if (hole == id) return hole->location.key();
        }
    }
    if (engine::GameObject* panel = OpenPanel()) {
        for (const engine::ui::Button* button : panel->GetComponentsInChildren<engine::ui::Button>()) {
            if (button == id) return button->gameObject().name();
        }
    }
    return "";
}

void GameMenuKeys::PressWithoutFocus() {
    if (!menu) return;
    engine::GameObject* panel = OpenPanel();
    // With no panel open, the default is the Finish button, and PressBarButton still ignores it
    // while it is hidden.
    if (!panel) return PressBarButton(menu->FinishButton);
    // Enter answers the question and closes the results; the options panel has no default.
    if (panel == PanelObject(menu->quitMenu)) {
        menu->ConfirmQuitGame();
    } else if (menu->gameCompleteMenu && panel == &menu->gameCompleteMenu->gameObject()) {
        menu->ConfirmQuitGame();
    }
}

void GameMenuKeys::PressBarButton(engine::GameObject* button) {
    // A hidden button means its action is not on offer now, so the key obeys the same condition as
    // the mouse or finger.
    if (!Shown(button) || OpenPanel()) return;
    if (auto* control = button->GetComponent<engine::ui::Button>()) control->Click();
}

void GameMenuKeys::Update() {
    if (!menu) return;
    const auto& in = engine::InputSystem::input();
    const bool control = in.HeldDuringFrame(Key::LeftControl) || in.HeldDuringFrame(Key::RightControl);
    if (in.WentDown(Key::D)) PressBarButton(menu->FinishButton);
    // Z counts only together with a Control key; U works alone.
    if (in.WentDown(Key::U) || (control && in.WentDown(Key::Z))) PressBarButton(menu->UndoButton);
    if (in.WentDown(Key::P)) PressBarButton(menu->PassButton);
    if (in.WentDown(Key::H)) PressBarButton(menu->homeViewButton);
    if (in.WentDown(Key::Backspace) && board && board->CanSelectBall()) {
        // Set before the focus is moved, because GatherTargets reads it to offer balls in place of
        // holes.
        choosingBall_ = true;
        if (focus) focus->FocusNearest();
    }
}
