#pragma once
// "MainMenu": the scene the game starts in and returns to after a match. Over the backdrop, the
// menu camera looks down on six rooms (hidden until the rooms panel opens); the interface holds
// the title and the menu's panels, with the MainMenu controller on "UI Root/MainMenuUI".
#include <array>

#include "engine/core/engine.hpp"

namespace engine {
class Camera;
namespace ui {
class UIRoot;
}
}  // namespace engine
class ConfigGameRoom;
class MainMenu;
class SimpleTouchControl;

namespace content {

inline constexpr const char* kMainMenuSceneName = "MainMenu";

// What the built scene holds.
struct MainMenuObjects {
    MainMenu* menu = nullptr;
    std::array<ConfigGameRoom*, 6> rooms{};
    engine::Camera* camera = nullptr;
    SimpleTouchControl* touch = nullptr;
    engine::ui::UIRoot* root = nullptr;
};

MainMenuObjects BuildMainMenuScene();

// Registers the scene, and adds the rooms' label texts to the glyphs of fonts built from now on.
void RegisterMainMenuScene(engine::SceneManager& scenes);

}  // namespace content
