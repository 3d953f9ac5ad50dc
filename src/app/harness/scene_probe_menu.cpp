/*
 * Answers the script driver's questions about the main menu: where a room's board or a seat's
 * corner is drawn, and what the menu is showing. The constructor looks the menu up once, and the
 * methods work from that pointer, which may be null. A room number is first turned into its room
 * object, then that object's piece is projected through the picking camera. A piece that can't be
 * found gives a ScreenPoint with an error instead of a position.
 */
#include "app/harness/scene_probe_menu.hpp"

#include <algorithm>

#include "app/harness/json_writer.hpp"
#include "camera/object_on_touch.hpp"
#include "content/main_menu_scene.hpp"
#include "camera/simple_touch_control.hpp"
#include "engine/runtime/camera.hpp"
#include "menus/config_game_room.hpp"
#include "menus/main_menu.hpp"
#include "menus/room_state_menu.hpp"

MainMenuProbe::MainMenuProbe() : SceneProbe(content::kMainMenuSceneName), menu_(FindInScene<MainMenu>()) {}

const ConfigGameRoom* MainMenuProbe::Room(int number) const {
    if (!menu_) return nullptr;
    for (const ConfigGameRoom* room : menu_->rooms) {
        if (room && room->roomIndex == number) return room;
    }
    return nullptr;
}

ScreenPoint MainMenuProbe::OnScreen(const engine::GameObject* piece) const {
    // The camera the menu's picker casts through.
    const SimpleTouchControl* picker = FindInScene<SimpleTouchControl>();
    if (!picker || !picker->cam) return ScreenPoint::Missing("the main menu has no picking camera");
    return ScreenPoint::At(glm::vec2(picker->cam->WorldToScreenPoint(piece->transform().position())));
}

ScreenPoint MainMenuProbe::RoomBoard(int room) const {
    const ConfigGameRoom* found = Room(room);
    if (!found || !found->board) return NotHere("room " + std::to_string(room));
    return OnScreen(&found->board->gameObject());
}

ScreenPoint MainMenuProbe::RoomCorner(int room, int seat) const {
    const ConfigGameRoom* found = Room(room);
    const ObjectOnTouch* corner = found ? found->corner[static_cast<size_t>(seat)] : nullptr;
    if (!corner) return NotHere("room " + std::to_string(room) + " corner " + std::to_string(seat));
    return OnScreen(&corner->gameObject());
}

// Needs a menu: WriteState returns before calling this when menu_ is null.
const char* MainMenuProbe::PanelName() const {
    const MenuEffect* current = menu_->currentMenu;
    const std::pair<const MenuEffect*, const char*> panels[] = {
        {menu_->mainMenu, "main"},         {menu_->gameRoomMenu, "rooms"},    {menu_->roomStateMenu, "room"},
        {menu_->optionMenu, "options"},    {menu_->languageMenu, "language"}, {menu_->quitGameMenu, "quit"},
    };
    for (const auto& [panel, name] : panels) {
        // Without the test of current, a panel pointer that is null would match a null current
        // menu and be reported as open.
        if (current && panel == current) return name;
    }
    return nullptr;
}

void MainMenuProbe::WriteState(JsonWriter& json) const {
    if (!menu_) return;
    const char* panel = PanelName();
    json.Key("panel");
    if (panel) {
        json.Value(panel);
    } else {
        json.Null();
    }
    // A number outside the table moves to its nearest end: 7 reads entry 2 and -1 reads entry 0.
    const auto language = static_cast<size_t>(std::clamp(menu_->language, 0, 2));
    json.Key("language").Value(MainMenu::kLanguageNames[language]);
    json.Key("continue").Value(menu_->continueButton && menu_->continueButton->activeInHierarchy());

    // Sorting a copy leaves the menu's own list in its order.
    std::vector<const ConfigGameRoom*> rooms(menu_->rooms.begin(), menu_->rooms.end());
    // Nulls must go before the sort, whose comparison reads roomIndex through both pointers.
    std::erase(rooms, nullptr);
    std::sort(rooms.begin(), rooms.end(), [](auto* a, auto* b) { return a->roomIndex < b->roomIndex; });
    json.Key("rooms").BeginArray();
    for (const ConfigGameRoom* room : rooms) {
        json.BeginArray();
        for (int code : room->players) json.Value(code);
        json.EndArray();
    }
    json.EndArray();

    const RoomStateMenu* roomPanel = FindInScene<RoomStateMenu>();
    // The null test of panel has to come first, since a string_view can't be built from a null
    // pointer.
    const bool open = panel && std::string_view(panel) == "room" && roomPanel && roomPanel->room;
    json.Key("openRoom").Value(open ? roomPanel->room->roomIndex : -1);
}
