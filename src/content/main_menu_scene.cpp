/*
 * Assembles the menu scene from the game's art and hands it to the menu's wiring.
 * RegisterMainMenuScene stores a builder with the scene manager. When that builder runs,
 * BuildMainMenuScene sets up layers, lighting and backdrop, then gives BuildMainMenu a set of
 * callbacks that make the camera, rooms, titles and panels.
 */
#include "content/main_menu_scene.hpp"

#include "content/background.hpp"
#include "content/focus_ring.hpp"
#include "content/main_menu_panels.hpp"
#include "content/menu_stage.hpp"
#include "content/room_art.hpp"
#include "content/scene_layers.hpp"
#include "content/title_art.hpp"
#include "engine/runtime/platform_system.hpp"
#include "engine/runtime/render_system.hpp"
#include "menus/config_game_room.hpp"

namespace content {
namespace {

constexpr int kLayoutWidth = 1080;

MainMenuArt MakeArt() {
    MainMenuArt art;
    art.camera = [] {
        const menu_stage::Rig rig = menu_stage::CreateCamera();
        return MenuCameraRig{rig.object, rig.camera};
    };
    // The rooms share their meshes, materials and textures.
    const auto look = std::make_shared<const room_art::RoomLook>(room_art::MakeRoomLook());
    // Read once and captured by value, so the rooms made through this callback share one grid even
    // if the screen size changes later.
    const int columns = menu_stage::GridColumns(engine::Screen::width(), engine::Screen::height());
    art.room = [look, columns](int index, engine::Transform* rooms) {
        const room_art::RoomPose pose{menu_stage::HiddenPosition(index, columns), menu_stage::LayFlat(),
                                      menu_stage::CameraRotation()};
        return room_art::CreateRoom(*look, index, pose, rooms);
    };
    art.title = title_art::CreateTitles;
    art.interface = BuildMainMenuPanels;
    art.layoutWidth = kLayoutWidth;
    art.focusRing = FocusRing();
    return art;
}

}  // namespace

MainMenuObjects BuildMainMenuScene() {
    // Comes before the camera is made, because CreateCamera looks up its culling mask by layer
    // name.
    scene_layers::Register();
    menu_stage::ApplyMenuLighting();
    CreateBackground();
    return BuildMainMenu(MakeArt());
}

void RegisterMainMenuScene(engine::SceneManager& scenes) {
    engine::RenderSystem::Get().fonts().AddCharacters(ConfigGameRoom::AllTexts());
    scenes.Register(kMainMenuSceneName, [] { BuildMainMenuScene(); });
}

}  // namespace content
