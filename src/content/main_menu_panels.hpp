#pragma once
// The main menu's interface, built with the toolkit's pieces under the MainMenuUI object:
//   Main Panel      card with Start, Options, Language, Review, MoreGames and Quit, and the
//                   Privacy link beneath it; above it Continue, shown by the menu only while
//                   an interrupted match waits
//   Rooms Panel     the Return corner button and a hint under the rooms
//   Room Panel      the Return corner button, the seat hint and Play
//   Options Panel   the option switches (Music, Sound, View, LongJump) and Return
//   Language Panel  English, ChineseT, ChineseS (each with a mark, "Current", shown for the
//                   language in use) and Return
//   Quit Panel      the question with Confirm and Cancel
//   OtherGames      the promotion of the maker's other apps, at the bottom
// All but the main panel start hidden. The menu's wiring gives the panels their animations and
// binds the buttons.
#include "engine/core/object.hpp"
#include "menus/main_menu_wiring.hpp"

namespace content {

// Build under an inactive `menuUI`.
MainMenuParts BuildMainMenuPanels(engine::Transform* menuUI);

}  // namespace content
