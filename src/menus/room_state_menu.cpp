/*
 * Checks which panel is current before acting, so a pick or press that arrives while another panel
 * is up is ignored. With no menu set the checks pass, and the room still zooms or saves without a
 * panel switch.
 */
#include "menus/room_state_menu.hpp"

#include "menus/config_game_room.hpp"
#include "menus/main_menu.hpp"

RoomStateMenu::RoomStateMenu() {
    Expose("OnClickPlayButton", &RoomStateMenu::OnClickPlayButton);
    Expose("OnClickReturnButton", &RoomStateMenu::OnClickReturnButton);
}

void RoomStateMenu::EnterMenu(ConfigGameRoom* openedRoom) {
    // A room opens from the rooms panel only.
    if (menu && !menu->IsCurrent(menu->gameRoomMenu)) return;
    room = openedRoom;
    room->ZoomIn();
    if (menu) menu->EnterRoomStateMenu(room);
}

void RoomStateMenu::OnClickPlayButton() {
    if (!room || (menu && !menu->IsCurrent(menu->roomStateMenu))) return;
    // Saving comes first, so the seating is kept even when no match starts.
    room->SaveData();
    if (room->hasPlayer() && menu) menu->StartPlayGame(room);
}

void RoomStateMenu::OnClickReturnButton() {
    if (!room || (menu && !menu->IsCurrent(menu->roomStateMenu))) return;
    room->ZoomOut();
    if (menu) menu->OnClickReturnFromRoomStateMenu();
}
