/*
 * Assembles the menu scene in dependency order: camera, rooms, interface, then keyboard. The
 * caller's functions make the objects, and the helpers here attach components to them and bind
 * buttons to operations by name. Results gather in one MainMenuObjects that later steps read, so
 * its menu, root and camera must be filled before the keyboard is built. Rooms and panel meet
 * last, when each room receives a hook that opens it through the room panel's component.
 */
#include "menus/main_menu_wiring.hpp"

#include "camera/find_camera_ratio.hpp"
#include "camera/simple_touch_control.hpp"
#include "device/other_games_button.hpp"
#include "device/privacy_policy.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/ui_root.hpp"
#include "menus/config_game_room.hpp"
#include "menus/main_menu.hpp"
#include "menus/main_menu_keys.hpp"
#include "menus/room_state_menu.hpp"
#include "menus/title_control.hpp"
#include "scene/menu_effect.hpp"

using engine::GameObject;
using engine::Transform;

namespace {

using engine::ui::BindButton;

// A panel's pop-up and go-down; the panels drawn over the rooms just show and hide.
MenuEffect* AddEffect(GameObject* panel, bool simple) {
    // A panel the caller left out gives a null effect, which goes into the menu's field as it is.
    if (!panel) return nullptr;
    auto* effect = panel->AddComponent<MenuEffect>();
    effect->isSimple = simple;
    return effect;
}

ConfigGameRoom* WireRoom(const RoomParts& parts, int index) {
    // The room's object is used without a test, so the caller's room function must supply one.
    auto* room = parts.object->AddComponent<ConfigGameRoom>();
    room->roomIndex = index;
    room->selectMaterial = parts.selectMaterial;
    room->unselectMaterial = parts.unselectMaterial;
    room->board = parts.board;
    room->corner = parts.corner;
    room->background = parts.background;
    room->roomLabel = parts.roomLabel;
    room->label = parts.label;
    return room;
}

TitleControl* WireTitle(const TitleParts& parts) {
    if (!parts.object) return nullptr;
    auto* control = parts.object->AddComponent<TitleControl>();
    control->title = parts.titles;
    return control;
}

// The promotion strip: its picture opens the store page of the app it shows.
void WireOtherGames(const MainMenuParts& parts) {
    if (!parts.otherGames) return;
    // The picture takes the click, but the strip's object receives the operation. The binding
    // names an object and a string, not a component, so it can be made before OtherGamesButton is
    // added.
    if (parts.otherGamesPicture) BindButton(&parts.otherGamesPicture->gameObject(), parts.otherGames, "OnClickButton");
    auto* promotion = parts.otherGames->AddComponent<OtherGamesButton>();
    promotion->label = parts.otherGamesCaption;
    promotion->button = parts.otherGamesPicture;
}

// Gives the caller's widgets their behaviour and binds the buttons to the menu, or to the open
// room's panel for its own two.
RoomStateMenu* WireInterface(MainMenu* menu, const MainMenuParts& parts) {
    GameObject* menuObject = &menu->gameObject();
    WireOtherGames(parts);
    menu->otherGames = parts.otherGames;

    menu->mainMenu = AddEffect(parts.mainPanel, false);
    menu->continueButton = parts.continueButton;
    // Operations are named by strings here and below, so renaming one in its receiver means
    // changing the string too.
    BindButton(parts.continueButton, menuObject, "OnClickContinueGame");
    BindButton(parts.startButton, menuObject, "OnClickStartGameRoom");
    BindButton(parts.optionsButton, menuObject, "OnClickGameOption");
    BindButton(parts.languageButton, menuObject, "OnClickLanguageMenu");
    BindButton(parts.reviewButton, menuObject, "OnClickReviewButton");
    BindButton(parts.moreGamesButton, menuObject, "OnClickMoreGames");
    // The quit confirmation opens from the main panel, as the Escape key does.
    BindButton(parts.quitButton, menuObject, "OnClickEscButton");
    if (parts.privacyLink) {
        parts.privacyLink->AddComponent<PrivacyPolicy>();
        // The link is both button and receiver, because PrivacyPolicy sits on the link itself.
        BindButton(parts.privacyLink, parts.privacyLink, "Open");
    }

    menu->gameRoomMenu = AddEffect(parts.roomsPanel, true);
    BindButton(parts.roomsReturnButton, menuObject, "OnClickReturnFromGameRoomMenu");

    menu->roomStateMenu = AddEffect(parts.roomPanel, true);
    // With no room panel this stays null, and BuildMainMenu then leaves the rooms' boardPicked
    // hooks unset.
    RoomStateMenu* roomState = parts.roomPanel ? parts.roomPanel->AddComponent<RoomStateMenu>() : nullptr;
    if (roomState) roomState->menu = menu;
    BindButton(parts.roomReturnButton, parts.roomPanel, "OnClickReturnButton");
    BindButton(parts.playButton, parts.roomPanel, "OnClickPlayButton");

    menu->optionMenu = AddEffect(parts.optionsPanel, false);
    BindButton(parts.optionsReturnButton, menuObject, "OnClickReturnFromOptionMenu");

    menu->languageMenu = AddEffect(parts.languagePanel, false);
    // The order must match languageButtons: button 1, Traditional Chinese, sends UseChineseT. The
    // loop runs to the number of buttons, so adding a button needs a name here as well.
    const char* languageOperations[] = {"UseEnglish", "UseChineseT", "UseChineseS"};
    for (std::size_t k = 0; k < parts.languageButtons.size(); ++k) {
        BindButton(parts.languageButtons[k], menuObject, languageOperations[k]);
    }
    menu->languageMarks = parts.languageMarks;
    // The language panel shares the options panel's return operation, so a change to that
    // operation affects both.
    BindButton(parts.languageReturnButton, menuObject, "OnClickReturnFromOptionMenu");

    menu->quitGameMenu = AddEffect(parts.quitPanel, false);
    BindButton(parts.quitCancelButton, menuObject, "CanelQuitGame");
    BindButton(parts.quitConfirmButton, menuObject, "QuitGame");
    return roomState;
}

// The keyboard's way into the menu, with its focus ring drawn over the whole interface.
MainMenuKeys* BuildKeys(const MainMenuObjects& scene, const engine::ui::FocusRingLook& look) {
    // The menu and root are dereferenced here, while the camera is only copied afterwards.
    auto* keys = engine::ui::AddKeyboard<MainMenuKeys>(scene.menu->gameObject(), *scene.root, look);
    keys->menu = scene.menu;
    keys->camera = scene.camera;
    return keys;
}

}  // namespace

MainMenuObjects BuildMainMenu(const MainMenuArt& art) {
    MainMenuObjects scene;
    // camera and room are called untested, so leaving either empty throws std::bad_function_call.
    // title and interface are tested before their calls and may be empty.
    const MenuCameraRig rig = art.camera();
    scene.camera = rig.camera;
    scene.touch = rig.object->AddComponent<SimpleTouchControl>();
    // The picker, the menu and the keyboard all get this one camera, so taps and focus targets
    // refer to the same view.
    scene.touch->cam = rig.camera;
    rig.object->AddComponent<FindCameraRatio>();

    GameObject* roomsRoot = GameObject::CreateInactive("Rooms");
    for (std::size_t index = 0; index < scene.rooms.size(); ++index) {
        const int number = static_cast<int>(index);
        scene.rooms[index] = WireRoom(art.room(number, &roomsRoot->transform()), number);
    }

    GameObject* uiRoot = GameObject::CreateInactive("UI Root");
    scene.root = uiRoot->AddComponent<engine::ui::UIRoot>();
    scene.root->manualWidth = art.layoutWidth;
    // This object is created active but stays inactive in the hierarchy under uiRoot, which leaves
    // time to fill MainMenu's fields after the component is added.
    GameObject* menuUI = GameObject::Create("MainMenuUI", &uiRoot->transform());
    MainMenu* menu = menuUI->AddComponent<MainMenu>();
    scene.menu = menu;
    if (art.title) menu->title = WireTitle(art.title(&menuUI->transform()));
    // With no interface function the parts keep their null defaults, so no panel effects,
    // promotion or room panel component are attached.
    if (art.interface) scene.interface = art.interface(&menuUI->transform());
    RoomStateMenu* roomState = WireInterface(menu, scene.interface);

    menu->cam = rig.camera;
    menu->mainCam = rig.camera;
    menu->root = scene.root;
    for (ConfigGameRoom* room : scene.rooms) {
        // The hook captures a raw pointer, so the room panel must live as long as a room can still
        // call it.
        if (roomState) room->boardPicked = [roomState](ConfigGameRoom* picked) { roomState->EnterMenu(picked); };
        // Rooms are appended in index order, so in a list that starts empty, entry 3 is the room
        // whose roomIndex is 3.
        menu->rooms.push_back(room);
    }
    scene.keys = BuildKeys(scene, art.focusRing);

    // Rooms are activated before the interface, so their creation hooks come before the menu's.
    roomsRoot->SetActive(true);
    uiRoot->SetActive(true);
    // The promotion shows with the main panel the scene opens on.
    if (scene.interface.otherGames) scene.interface.otherGames->SetActive(true);
    return scene;
}
