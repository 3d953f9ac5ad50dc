#pragma once
// The panel shown while a room is open, with its play and return buttons.
#include "engine/core/component.hpp"

class ConfigGameRoom;
class MainMenu;

class RoomStateMenu : public engine::Component {
public:
    RoomStateMenu();

    // Called by a room whose board was tapped: zooms it in and shows this panel.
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
