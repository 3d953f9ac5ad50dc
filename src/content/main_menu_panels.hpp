#pragma once
// The main menu's interface, built with the toolkit's pieces under the MainMenuUI object:
//   Main Panel      card with Start, Options, Language, Review, MoreGames and Quit, and the
//                   Privacy link beneath it; above it Continue, shown by the menu only while
//                   an interrupted match waits
//   Rooms Panel     the Return corner button and a hint under the rooms
//   Room Panel      RoomStateMenu: the Return corner button, the seat hint and Play
//   Options Panel   MainOptionMenu: Music, Sound, View, LongJump and Return
//   Language Panel  English, ChineseT, ChineseS (each with a mark, "Current", shown for the
//                   language in use) and Return
//   Quit Panel      the question with Confirm and Cancel
//   OtherGames      the promotion of the maker's other apps (OtherGamesButton), at the bottom
// Every panel carries a MenuEffect; all but the main panel start hidden. The buttons call the
// MainMenu on `menuUI` by operation name (the room panel's call its RoomStateMenu).
#include <array>

#include "engine/core/object.hpp"

class MainOptionMenu;
class MenuEffect;
class RoomStateMenu;

namespace content {

struct MainMenuPanels {
    MenuEffect* main = nullptr;
    MenuEffect* rooms = nullptr;
    MenuEffect* room = nullptr;
    MenuEffect* options = nullptr;
    MenuEffect* language = nullptr;
    MenuEffect* quit = nullptr;
    RoomStateMenu* roomState = nullptr;
    MainOptionMenu* optionMenu = nullptr;
    engine::GameObject* otherGames = nullptr;
    std::array<engine::GameObject*, 3> languageMarks{};
    engine::GameObject* continueButton = nullptr;
};

// Build under an inactive `menuUI`.
MainMenuPanels BuildMainMenuPanels(engine::GameObject* menuUI);

}  // namespace content
