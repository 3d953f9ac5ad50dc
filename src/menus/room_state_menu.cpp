#include "menus/room_state_menu.hpp"

#include "menus/config_game_room.hpp"
#include "menus/main_menu.hpp"

RoomStateMenu::RoomStateMenu() {
    Expose("OnClickPlayButton", &RoomStateMenu::OnClickPlayButton);
    Expose("OnClickReturnButton", &RoomStateMenu::OnClickReturnButton);
}

void RoomStateMenu::EnterMenu(ConfigGameRoom* openedRoom) {
    room = openedRoom;
    room->ZoomIn();
    if (menu) menu->EnterRoomStateMenu(room);
}

void RoomStateMenu::OnClickPlayButton() {
    if (!room) return;
    room->SaveData();
    if (room->hasPlayer() && menu) menu->StartPlayGame(room);
}

void RoomStateMenu::OnClickReturnButton() {
    if (!room) return;
    room->ZoomOut();
    if (menu) menu->OnClickReturnFromRoomStateMenu();
}
