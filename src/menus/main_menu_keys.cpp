/*
 * Rebuilds the list of focusable things from the menu's live state on each GatherTargets call, so
 * no list is kept here between calls. The current panel decides what is offered: its own buttons
 * come first, then room pieces placed through the camera. Scope hands out that same panel as the
 * identity of the current set.
 */
#include "menus/main_menu_keys.hpp"

#include "camera/object_on_touch.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/runtime/camera.hpp"
#include "menus/config_game_room.hpp"
#include "menus/main_menu.hpp"
#include "scene/menu_effect.hpp"

namespace {

// How far around a room's board or a seat corner the ring goes, in world units.
constexpr float kBoardFocusRadius = 5.5f;
constexpr float kCornerFocusRadius = 1.5f;

// A model the picker would hit now: its box collider is on.
bool Pickable(const ObjectOnTouch* piece) {
    // A piece under an inactive parent is refused even when its collider is on.
    if (!piece || !piece->gameObject().activeInHierarchy()) return false;
    const auto* box = piece->gameObject().GetComponent<engine::BoxCollider>();
    return box && box->enabled();
}

}  // namespace

const void* MainMenuKeys::Scope() const { return menu ? menu->currentMenu : nullptr; }

std::vector<engine::ui::FocusTarget> MainMenuKeys::GatherTargets() {
    std::vector<engine::ui::FocusTarget> targets;
    if (!menu || !menu->currentMenu || !menu->root) return targets;
    engine::ui::AddButtonTargets(targets, menu->currentMenu->gameObject(), *menu->root);
    if (menu->currentMenu == menu->mainMenu && menu->otherGames) {
        engine::ui::AddButtonTargets(targets, *menu->otherGames, *menu->root);
    }
    // Without a camera the buttons gathered so far are still returned; only the room pieces need
    // one.
    if (!camera) return targets;
    const auto addPiece = [&](ObjectOnTouch* piece, float radius) {
        if (!Pickable(piece)) return;
        // The action keeps a Ref and tests it when pressed, so a reference that has become empty
        // makes the press do nothing.
        engine::ui::AddWorldTarget(targets, piece, *camera, piece->transform().position(), radius,
                                   [ref = engine::Ref<ObjectOnTouch>(piece)] {
                                       if (ObjectOnTouch* p = ref.get()) p->gameObject().SendMessage("OnTouchObject");
                                   });
    };
    for (ConfigGameRoom* room : menu->rooms) {
        if (!room) continue;
        if (menu->currentMenu == menu->gameRoomMenu) addPiece(room->board, kBoardFocusRadius);
        if (menu->currentMenu == menu->roomStateMenu) {
            for (ObjectOnTouch* corner : room->corner) addPiece(corner, kCornerFocusRadius);
        }
    }
    return targets;
}

void MainMenuKeys::PressWithoutFocus() {
    // The current panel must be non-null, since two unset pointers would compare equal and quit
    // the game.
    if (menu && menu->currentMenu && menu->currentMenu == menu->quitGameMenu) menu->QuitGame();
}
