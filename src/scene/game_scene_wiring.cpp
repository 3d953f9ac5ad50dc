/*
 * Builds the match scene from the supplied art and connects its parts by plain pointers and
 * callbacks. Each part is made under a root that is kept inactive, then the cross references are
 * filled in, and only at the end are the roots switched on. That order matters because start-up
 * code such as GameMenu::Awake reads fields that are assigned after its component was added.
 * Helpers build one part each, and BuildGameScene joins them and returns the collected pointers.
 */
#include "scene/game_scene_wiring.hpp"

#include <cmath>

#include "ai/computer_control.hpp"
#include "camera/input_manager.hpp"
#include "camera/touch_manager.hpp"
#include "camera/view_camera.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/render/layers.hpp"
#include "engine/runtime/audio_system.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/runtime/render_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_root.hpp"
#include "match/board_control.hpp"
#include "match/centre_input_control.hpp"
#include "scene/ball_control.hpp"
#include "scene/create_board.hpp"
#include "scene/game_complete_menu.hpp"
#include "scene/game_menu.hpp"
#include "scene/game_menu_keys.hpp"
#include "scene/game_message.hpp"
#include "scene/menu_effect.hpp"
#include "scene/player_label_action.hpp"
#include "scene/player_pickup.hpp"
#include "scene/player_ui_label.hpp"
#include "scene/sound_control.hpp"

using engine::GameObject;
using engine::Template;
using engine::Transform;

namespace {

void Hide(GameObject* object) {
    if (object) object->SetActive(false);
}

// A ball takes touches only during its own seat's turn, so its collider starts off.
Template BallTemplate(const Template& look) {
    return [look]() -> GameObject* {
        GameObject* object = look ? look() : nullptr;
        if (!object) return nullptr;
        if (auto* collider = object->GetComponent<engine::SphereCollider>()) collider->SetEnabled(false);
        object->AddComponent<BallControl>();
        return object;
    };
}

// A hole image is pickable only while its hole is marked, so its collider starts off.
Template HoleImageTemplate(const Template& look) {
    return [look]() -> GameObject* {
        GameObject* object = look ? look() : nullptr;
        if (!object) return nullptr;
        if (auto* collider = object->GetComponent<engine::ColliderComponent>()) collider->SetEnabled(false);
        object->AddComponent<BaseImage>();
        return object;
    };
}

GameObject* MakeHoleBase() {
    GameObject* object = GameObject::Create("Hole");
    object->AddComponent<BaseHole>();
    return object;
}

// Distance is the straight line from pivot to camera, so the backward offset is the other side of
// a right triangle. With distance 10 and height 6 it is the root of 100 - 36, which is 8, and the
// camera sits at (0, -8, 6). A height above the distance would make the root negative; it is held
// at 0, which puts the camera straight above the pivot.
CameraRig PlainCameraRig(float distance, float homeHeight) {
    CameraRig rig;
    rig.pivot = GameObject::Create("Camera Pivot");
    rig.camera = GameObject::Create("Main Camera", &rig.pivot->transform());
    const float back = std::sqrt(std::max(distance * distance - homeHeight * homeHeight, 0.0f));
    rig.camera->transform().SetLocalPosition({0.0f, -back, homeHeight});
    auto* camera = rig.camera->AddComponent<engine::Camera>();
    camera->settings.projection = engine::render::Projection::Orthographic;
    // Takes the interface layer out of this camera's mask, so the world camera does not draw it a
    // second time beside the interface camera.
    camera->settings.cullingMask &= ~engine::render::LayerTable::Bit(engine::RenderSystem::NameToLayer("UI"));
    camera->isMain = true;
    return rig;
}

// The operation is found by its string, so it must be one of the names GameMenu exposes in its
// constructor.
void Bind(GameObject* buttonObject, GameMenu* menu, const char* operation) {
    engine::ui::BindButton(buttonObject, &menu->gameObject(), operation);
}

// The hub's accepted commands go to the match controller on the same object.
CentreInputControl::MatchCommands CommandsOf(BoardControl* control) {
    CentreInputControl::MatchCommands commands;
    commands.selectBall = [control](GameDefine::Location at) { control->RemoteSelectBall(at); };
    commands.selectHole = [control](GameDefine::Location at) { return control->RemoteSelectHole(at); };
    commands.undoMovement = [control] { control->UndoMovement(); };
    commands.endTurn = [control] { control->PlayerEndTurn(); };
    commands.passTurn = [control] { control->PlayerPassTurn(); };
    commands.canSelectBall = [control] { return control->CanSelectBall(); };
    commands.canUndoMovement = [control] { return control->CanUndoMovement(); };
    return commands;
}

// Carries the board's pieces to BuildGameScene, which needs the root as well as the components in
// order to switch it on at the end.
struct BoardPart {
    GameObject* root;
    BoardControl* control;
    CentreInputControl* centre;
    CreateBoard* builder;
    ComputerControl* ai;
};

BoardPart BuildBoard(const GameSceneArt& art) {
    BoardPart part{};
    part.root = GameObject::CreateInactive("Board");
    // Separate parents keep hole images and balls apart in the hierarchy; the builder and the
    // controller each receive the one they fill.
    GameObject* holes = GameObject::Create("BoardBaseImage", &part.root->transform());
    GameObject* balls = GameObject::Create("BallImage", &part.root->transform());
    if (art.decorateBoard) art.decorateBoard(&part.root->transform());

    part.builder = part.root->AddComponent<CreateBoard>();
    part.builder->BoardBaseImage = &holes->transform();
    part.builder->holeBaseTemplate = MakeHoleBase;
    // The art's array sets the count, so the builder must have at least that many slots; the same
    // holds for the balls and the controller's slots further down.
    for (size_t seat = 0; seat < art.cornerHole.size(); ++seat) {
        part.builder->holeImageTemplate[seat] = HoleImageTemplate(art.cornerHole[seat]);
    }
    part.builder->commonHole = HoleImageTemplate(art.commonHole);
    part.builder->centerHole = HoleImageTemplate(art.centerHole);

    part.control = part.root->AddComponent<BoardControl>();
    part.control->BallImage = &balls->transform();
    for (size_t seat = 0; seat < art.ball.size(); ++seat) part.control->ballTemplate[seat] = BallTemplate(art.ball[seat]);
    part.control->isMasterBoard = true;

    part.centre = part.root->AddComponent<CentreInputControl>();
    part.centre->match = CommandsOf(part.control);
    part.ai = part.root->AddComponent<ComputerControl>();
    // The computer player is given the same hub as the person's input, so its moves can take the
    // same path. The question about the deep corner goes through a callback, which spares it a
    // pointer to the controller.
    part.ai->hub = part.centre;
    part.ai->isDeepCornerFilled = [control = part.control] { return control->isPlayerBallFillTheDeepCorner(); };
    return part;
}

// Returns the component and hands the root back through the reference, because the caller must
// activate the root later.
PlayerPickup* BuildPickup(const GameSceneArt& art, GameObject*& root) {
    root = GameObject::CreateInactive("Pickup");
    auto* pickup = root->AddComponent<PlayerPickup>();
    if (art.trail) {
        // The colour is looked up when a trail is made, not here: the trail takes the colour of
        // the ball held at that moment, or 0 when none is held.
        pickup->trailTemplate = [pickup, makeTrail = art.trail]() -> GameObject* {
            return makeTrail(pickup->pickupedBall ? pickup->pickupedBall->ballColor : 0);
        };
    }
    return pickup;
}

SoundControl* BuildSound(const GameSceneArt& art, GameObject*& root) {
    root = GameObject::CreateInactive("Sound");
    auto* sound = root->AddComponent<SoundControl>();
    // Effects and music use separate sources, so a looping tune and short sounds do not share one
    // clip. The music source is made only when the art supplies a tune.
    sound->sound = root->AddComponent<engine::AudioSource>();
    sound->soundClip = art.effects;
    if (art.music) {
        GameObject* musicObject = GameObject::Create("Music", &root->transform());
        sound->music = musicObject->AddComponent<engine::AudioSource>();
        sound->music->SetClip(art.music);
        sound->music->SetLoop(true);
    }
    return sound;
}

// Gives the caller's widgets their behaviour and binds the buttons to the menu.
void WireInterface(GameMenu* menu, PlayerUILabel* seatLabels, const InterfaceParts& parts) {
    menu->FinishButton = parts.finishButton;
    menu->UndoButton = parts.undoButton;
    menu->PassButton = parts.passButton;
    menu->homeViewButton = parts.homeViewButton;
    menu->optionButton = parts.optionButton;
    menu->barPosition = parts.barPosition;
    Bind(parts.finishButton, menu, "OnClickFinishedButton");
    Bind(parts.undoButton, menu, "OnClickUndoButton");
    Bind(parts.passButton, menu, "OnClickPassButton");
    Bind(parts.homeViewButton, menu, "HomeView");
    Bind(parts.optionButton, menu, "LoadOptionMenu");
    // The panels' own buttons call the menu and not the panels, so that shownPanel_ and the touch
    // flags change together with what is on show.
    Bind(parts.optionBackButton, menu, "BackFromOptionMenu");
    Bind(parts.optionQuitButton, menu, "LoadQuitMenu");
    Bind(parts.quitConfirmButton, menu, "ConfirmQuitGame");
    Bind(parts.quitBackButton, menu, "BackFromQuitMenu");
    Bind(parts.resultsConfirmButton, menu, "ConfirmQuitGame");
    // The bar starts empty: the turn buttons appear through their delayed showings, the other two
    // through ControlButtonEnable.
    for (GameObject* button : {parts.finishButton, parts.undoButton, parts.passButton, parts.homeViewButton,
                               parts.optionButton}) {
        Hide(button);
    }

    if (parts.messageLabel) {
        menu->message = parts.messageLabel->AddComponent<GameMessage>();
        // Set from the same object; if no Label is there, GameMessage looks again when it wakes or
        // shows a text.
        menu->message->mLabel = parts.messageLabel->GetComponent<engine::ui::Label>();
    }
    menu->playerLabel = seatLabels;
    for (size_t seat = 0; seat < parts.seatLabels.size(); ++seat) {
        // A seat without a label object keeps its slot as it was, and the index stays equal to the
        // seat's colour number, which AddPlayerResult uses to find the label.
        if (parts.seatLabels[seat]) seatLabels->players[seat] = parts.seatLabels[seat]->AddComponent<PlayerLabelAction>();
    }

    if (parts.optionPanel) menu->optionMenu = parts.optionPanel->AddComponent<MenuEffect>();
    if (parts.quitPanel) menu->quitMenu = parts.quitPanel->AddComponent<MenuEffect>();
    // Hidden from the start, because GameMenuKeys takes any panel that is active in the hierarchy
    // as open and would give it the keyboard focus.
    Hide(parts.optionPanel);
    Hide(parts.quitPanel);

    if (parts.resultsPanel) {
        auto* results = parts.resultsPanel->AddComponent<GameCompleteMenu>();
        results->playerUI = seatLabels;
        results->labelTemplate = parts.resultsLabelTemplate;
        results->placeBadge = parts.resultsPlaceBadge;
        results->title = parts.resultsTitle;
        results->background = parts.resultsBackground;
        results->confirmButton = parts.resultsConfirmButton;
        results->bar = parts.resultsBar;
        menu->gameCompleteMenu = results;
        Hide(parts.resultsPanel);
    }
}

// The keyboard's way into the match, with its focus ring drawn over the whole interface.
GameMenuKeys* BuildKeys(const GameSceneObjects& scene, const engine::ui::FocusRingLook& look) {
    auto* keys = engine::ui::AddKeyboard<GameMenuKeys>(scene.menu->gameObject(), *scene.uiRoot, look);
    keys->menu = scene.menu;
    keys->board = scene.board;
    keys->camera = scene.camera;
    return keys;
}

}  // namespace

// Works in order of dependence: the board, pickup and sound stand alone, the camera comes before
// the touch layer that uses it, and the interface comes after both. The art's callbacks for
// decoration, trail, camera rig and interface are optional.
GameSceneObjects BuildGameScene(const GameSceneArt& art) {
    auto& layers = engine::RenderSystem::Get().layers();
    // Registered before any object is built, so that art made further down can already find the
    // layers by name.
    layers.Add("SelectedLayer");
    layers.Add("BallSelectedLayer");

    GameSceneObjects scene;
    const BoardPart board = BuildBoard(art);
    scene.board = board.control;
    scene.centre = board.centre;
    scene.builder = board.builder;
    scene.ai = board.ai;

    GameObject* pickupRoot = nullptr;
    scene.pickup = BuildPickup(art, pickupRoot);
    GameObject* soundRoot = nullptr;
    scene.sound = BuildSound(art, soundRoot);

    const CameraRig rig = art.cameraRig ? art.cameraRig() : PlainCameraRig(art.cameraDistance, art.cameraHomeHeight);
    // A rig from the caller may arrive active, so it is switched off to wait with the other roots.
    // Both its pivot and its camera object must exist.
    rig.pivot->SetActive(false);
    scene.camera = rig.camera->GetComponent<engine::Camera>();
    scene.viewCamera = rig.camera->AddComponent<ViewCamera>();
    scene.viewCamera->target = &rig.pivot->transform();

    GameObject* touchRoot = GameObject::CreateInactive("Touch");
    scene.touch = touchRoot->AddComponent<TouchManager>();
    scene.picker = touchRoot->AddComponent<InputManager>();
    scene.picker->cam = scene.camera;
    // Touch and view camera refer to each other: touch drives the view, and the view can see the
    // state of touch. Neither can be completed before both exist.
    scene.touch->touch = scene.picker;
    scene.touch->cam = scene.viewCamera;
    scene.viewCamera->screenTouch = scene.touch;

    GameObject* uiRootObject = GameObject::CreateInactive("UI Root");
    GameObject* uiCameraObject = GameObject::Create("UI Camera", &uiRootObject->transform());
    scene.uiCamera = uiCameraObject->AddComponent<engine::Camera>();
    scene.uiRoot = uiRootObject->AddComponent<engine::ui::UIRoot>();
    GameObject* menuObject = GameObject::Create("GameMenuUI", &uiRootObject->transform());
    scene.menu = menuObject->AddComponent<GameMenu>();
    auto* seatLabels = menuObject->AddComponent<PlayerUILabel>();
    // The caller's widgets are built under the menu object, so they stay inactive along with the
    // interface root while they are wired.
    if (art.interface) scene.interface = art.interface(&menuObject->transform());
    WireInterface(scene.menu, seatLabels, scene.interface);
    // GameMenu reads root and uiCamera in Awake and screenTouch in Start, so these must be filled
    // before the roots are activated.
    scene.menu->root = scene.uiRoot;
    scene.menu->uiCamera = scene.uiCamera;
    scene.menu->viewCamera = scene.viewCamera;
    scene.menu->screenTouch = scene.touch;
    scene.menu->centre = scene.centre;
    // Comes after the menu, root, board and camera have been stored in scene, as BuildKeys takes
    // them from there.
    scene.keys = BuildKeys(scene, art.focusRing);

    // The links from the board to the other parts come last, because the board was built before
    // any of them but the computer player.
    scene.board->cam = scene.viewCamera;
    scene.board->menu = scene.menu;
    scene.board->ai = scene.ai;
    scene.board->current = scene.pickup;

    // By now the pointers between parts are set, so components that wake here can use one another.
    // The interface root is last, after the board, camera and touch objects its menu works with.
    for (GameObject* root : {board.root, pickupRoot, soundRoot, rig.pivot, touchRoot, uiRootObject}) {
        root->SetActive(true);
    }
    return scene;
}
