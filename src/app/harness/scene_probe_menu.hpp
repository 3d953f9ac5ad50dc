#pragma once
// The automation driver's view of "MainMenu": where each room's board and seat corners are
// drawn through the menu camera, and the menu's state for the state line.
#include "app/harness/scene_probe.hpp"

class ConfigGameRoom;
class MainMenu;

class MainMenuProbe : public SceneProbe {
public:
    MainMenuProbe();

    ScreenPoint RoomBoard(int room) const override;
    ScreenPoint RoomCorner(int room, int seat) const override;

    // Fields: panel ("main", "rooms", "room", "options", "language", "quit", or null while none
    // is current), language, rooms (six occupant codes each, by room number) and openRoom (the
    // room number while the room panel is current, else -1).
    void WriteState(JsonWriter& json) const override;

private:
    const ConfigGameRoom* Room(int number) const;
    ScreenPoint OnScreen(const engine::GameObject* piece) const;
    const char* PanelName() const;

    MainMenu* menu_ = nullptr;
};
