#include "content/main_menu_scene.hpp"

#include "camera/find_camera_ratio.hpp"
#include "camera/simple_touch_control.hpp"
#include "content/background.hpp"
#include "content/focus_ring.hpp"
#include "content/main_menu_panels.hpp"
#include "content/menu_stage.hpp"
#include "content/room_art.hpp"
#include "content/scene_layers.hpp"
#include "content/title_art.hpp"
#include "engine/runtime/platform_system.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/ui/ui_root.hpp"
#include "menus/config_game_room.hpp"
#include "menus/main_menu.hpp"
#include "menus/main_menu_keys.hpp"
#include "menus/room_state_menu.hpp"

namespace content {
namespace {

constexpr int kLayoutWidth = 1080;

}  // namespace

MainMenuObjects BuildMainMenuScene() {
    scene_layers::Register();
    menu_stage::ApplyMenuLighting();
    CreateBackground();

    MainMenuObjects scene;
    const menu_stage::Rig rig = menu_stage::CreateCamera();
    scene.camera = rig.camera;
    scene.touch = rig.object->AddComponent<SimpleTouchControl>();
    scene.touch->cam = rig.camera;
    rig.object->AddComponent<FindCameraRatio>();

    // Both roots are filled while inactive, so every component wakes with its fields set.
    engine::GameObject* roomsRoot = engine::GameObject::Create("Rooms");
    roomsRoot->SetActive(false);
    const room_art::RoomLook look = room_art::MakeRoomLook();
    const int columns = menu_stage::GridColumns(engine::Screen::width(), engine::Screen::height());
    for (int index = 0; index < menu_stage::kRoomCount; ++index) {
        const room_art::RoomPose pose{menu_stage::HiddenPosition(index, columns), menu_stage::LayFlat(),
                                      menu_stage::CameraRotation()};
        scene.rooms[static_cast<std::size_t>(index)] = room_art::CreateRoom(look, index, pose, &roomsRoot->transform());
    }

    engine::GameObject* uiRoot = engine::GameObject::Create("UI Root");
    uiRoot->SetActive(false);
    scene.root = uiRoot->AddComponent<engine::ui::UIRoot>();
    scene.root->manualWidth = kLayoutWidth;
    engine::GameObject* menuUI = engine::GameObject::Create("MainMenuUI", &uiRoot->transform());
    MainMenu* menu = menuUI->AddComponent<MainMenu>();
    scene.menu = menu;
    menu->title = title_art::CreateTitles(&menuUI->transform());
    const MainMenuPanels panels = BuildMainMenuPanels(menuUI);

    menu->cam = rig.camera;
    menu->mainCam = rig.camera;
    menu->root = scene.root;
    menu->mainMenu = panels.main;
    menu->optionMenu = panels.options;
    menu->languageMenu = panels.language;
    menu->gameRoomMenu = panels.rooms;
    menu->roomStateMenu = panels.room;
    menu->quitGameMenu = panels.quit;
    menu->otherGames = panels.otherGames;
    menu->languageMarks = panels.languageMarks;
    menu->continueButton = panels.continueButton;
    panels.roomState->menu = menu;
    for (ConfigGameRoom* room : scene.rooms) {
        room->menu = panels.roomState;
        menu->rooms.push_back(room);
    }
    auto* focus = menuUI->AddComponent<engine::ui::KeyFocus>();
    focus->MakeRing(*scene.root, FocusRing());
    auto* keys = menuUI->AddComponent<MainMenuKeys>();
    keys->menu = menu;
    keys->camera = rig.camera;
    keys->focus = focus;

    roomsRoot->SetActive(true);
    uiRoot->SetActive(true);
    // The promotion shows with the main panel the scene opens on.
    panels.otherGames->SetActive(true);
    return scene;
}

void RegisterMainMenuScene(engine::SceneManager& scenes) {
    engine::RenderSystem::Get().fonts().AddCharacters(ConfigGameRoom::AllTexts());
    scenes.Register(kMainMenuSceneName, [] { BuildMainMenuScene(); });
}

}  // namespace content
