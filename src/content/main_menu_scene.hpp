#pragma once
// "MainMenu": the scene the game starts in and returns to after a match, assembled through
// the menu's wiring with the game's own art. Over the backdrop, the menu camera looks down on
// six rooms (hidden until the rooms panel opens); the interface holds the title and the menu's
// panels, with the MainMenu controller on "UI Root/MainMenuUI".
#include "engine/core/engine.hpp"
#include "menus/main_menu_wiring.hpp"

namespace content {

inline constexpr const char* kMainMenuSceneName = "MainMenu";

MainMenuObjects BuildMainMenuScene();

// Registers the scene, and adds the rooms' label texts to the glyphs of fonts built from now on.
void RegisterMainMenuScene(engine::SceneManager& scenes);

}  // namespace content
