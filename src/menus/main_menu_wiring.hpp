#pragma once
// Builds the "MainMenu" object tree with every controller of the menu and every field set,
// from the looks the caller gives: the scene content passes its real art, tests pass plain
// objects. The tree:
//
//   the menu camera   SimpleTouchControl (the rooms' picker), FindCameraRatio
//   Rooms             the six rooms, each Room<r> with its ConfigGameRoom
//   UI Root           UIRoot, at the caller's layout width
//     MainMenuUI        MainMenu, KeyFocus, MainMenuKeys, and under it the title (with its
//                       TitleControl) and the panels the caller builds (each given its
//                       MenuEffect, the room panel its RoomStateMenu, which a room whose
//                       board is picked calls through its boardPicked, the promotion its
//                       OtherGamesButton, the privacy link its PrivacyPolicy)
//
// The wiring binds every button the caller names to its operation. Both roots are filled while
// inactive and activated at the end, so each component's creation hook sees its fields set.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/ui/key_focus.hpp"

namespace engine {
class Camera;
class TextMesh;
namespace render {
struct Material;
}
namespace ui {
class Sprite;
class UIRoot;
}  // namespace ui
}  // namespace engine
class ConfigGameRoom;
class MainMenu;
class MainMenuKeys;
class ObjectOnTouch;
class SimpleTouchControl;

// The camera the menu looks through and picks the rooms with.
struct MenuCameraRig {
    engine::GameObject* object = nullptr;
    engine::Camera* camera = nullptr;
};

// One room's looks, made by the caller: the object "Room<r>" at the room's hidden place, the
// pickable board and seat corners (each an ObjectOnTouch with its collider switched off), the
// pieces hidden while the room is open, its name and seat labels, and the materials of a taken
// and an empty seat.
struct RoomParts {
    engine::GameObject* object = nullptr;
    ObjectOnTouch* board = nullptr;
    std::array<ObjectOnTouch*, 6> corner{};
    std::vector<engine::GameObject*> background;
    engine::TextMesh* roomLabel = nullptr;
    std::array<engine::TextMesh*, 6> label{};
    std::shared_ptr<engine::render::Material> selectMaterial;
    std::shared_ptr<engine::render::Material> unselectMaterial;
};

// The title: its object, and one title under it per interface language (English first).
struct TitleParts {
    engine::GameObject* object = nullptr;
    std::array<engine::GameObject*, 3> titles{};
};

// The widgets of the menu's interface, made by the caller under the MainMenuUI object with
// the main panel shown and every other panel hidden. The wiring gives them their behaviour
// (each button object carries an engine::ui::Button, or is given one).
struct MainMenuParts {
    // Continue (shown by the menu only while an interrupted match waits), and the main card.
    engine::GameObject* mainPanel = nullptr;
    engine::GameObject* continueButton = nullptr;
    engine::GameObject* startButton = nullptr;
    engine::GameObject* optionsButton = nullptr;
    engine::GameObject* languageButton = nullptr;
    engine::GameObject* reviewButton = nullptr;
    engine::GameObject* moreGamesButton = nullptr;
    engine::GameObject* quitButton = nullptr;
    // The privacy policy's link, beneath the main card.
    engine::GameObject* privacyLink = nullptr;
    // The rooms panel, drawn over the rooms.
    engine::GameObject* roomsPanel = nullptr;
    engine::GameObject* roomsReturnButton = nullptr;
    // The open room's panel.
    engine::GameObject* roomPanel = nullptr;
    engine::GameObject* roomReturnButton = nullptr;
    engine::GameObject* playButton = nullptr;
    // The options panel (its switches carry their own bindings) and its Return.
    engine::GameObject* optionsPanel = nullptr;
    engine::GameObject* optionsReturnButton = nullptr;
    // The language choice: English, Traditional and Simplified Chinese, the mark shown on the
    // one in use, and Return.
    engine::GameObject* languagePanel = nullptr;
    std::array<engine::GameObject*, 3> languageButtons{};
    std::array<engine::GameObject*, 3> languageMarks{};
    engine::GameObject* languageReturnButton = nullptr;
    // The quit confirmation.
    engine::GameObject* quitPanel = nullptr;
    engine::GameObject* quitCancelButton = nullptr;
    engine::GameObject* quitConfirmButton = nullptr;
    // The promotion of the maker's other apps (built inactive): its caption and its picture.
    engine::GameObject* otherGames = nullptr;
    engine::GameObject* otherGamesCaption = nullptr;
    engine::ui::Sprite* otherGamesPicture = nullptr;
};

struct MainMenuArt {
    // Makes the menu camera (required).
    std::function<MenuCameraRig()> camera;
    // Makes room `index` (0-5) under the rooms' object (required).
    std::function<RoomParts(int index, engine::Transform* rooms)> room;
    // Makes the title under the MainMenuUI object; optional.
    std::function<TitleParts(engine::Transform* menuUI)> title;
    // Builds the interface's widgets under the MainMenuUI object; optional.
    std::function<MainMenuParts(engine::Transform* menuUI)> interface;
    // The interface's layout width in UI units.
    int layoutWidth = 1080;
    // The keyboard focus ring's look.
    engine::ui::FocusRingLook focusRing;
};

// What the built scene holds, for the content, the automation driver and tests.
struct MainMenuObjects {
    MainMenu* menu = nullptr;
    std::array<ConfigGameRoom*, 6> rooms{};
    engine::Camera* camera = nullptr;
    SimpleTouchControl* touch = nullptr;
    engine::ui::UIRoot* root = nullptr;
    MainMenuKeys* keys = nullptr;
    MainMenuParts interface;
};

MainMenuObjects BuildMainMenu(const MainMenuArt& art);
