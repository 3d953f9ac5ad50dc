#pragma once
// The panel shown while a room is open, with its play and return buttons. It drives the open
// room and the main menu's panel switch; a room reaches it only through the hook the scene's
// wiring gives the room.
#include "engine/core/component.hpp"

class ConfigGameRoom;
class MainMenu;

class RoomStateMenu : public engine::Component {
public:
    RoomStateMenu();

    // Opens a room whose board was picked (each room's boardPicked): zooms it in and shows
    // this panel.
    void EnterMenu(ConfigGameRoom* room);
    // Bound to the play button: stores the seating and starts the match when a seat is occupied.
    void OnClickPlayButton();
    // Bound to the return button: zooms the room out and goes back to the rooms panel.
    void OnClickReturnButton();

    // The room now open; set by EnterMenu.
    ConfigGameRoom* room = nullptr;
    // Scene value.
    MainMenu* menu = nullptr;
};
