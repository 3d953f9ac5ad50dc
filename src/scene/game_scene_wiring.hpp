#pragma once
// Builds the "GameScene" object tree with every component of the match and every field set,
// from the looks the caller gives: the scene content passes its real art, tests pass plain
// objects. The tree:
//
//   Board            BoardControl, CentreInputControl (whose accepted commands go to the
//                    BoardControl), CreateBoard, ComputerControl (which plays through the hub)
//     BoardBaseImage   the 121 hole objects (each a BaseHole with its image below it)
//     BallImage        the balls
//   Pickup           PlayerPickup (the lifted ball's hand and its trails)
//   Sound            SoundControl with the effects' AudioSource; child "Music" with the music's
//   the camera rig   a pivot at the board's centre with the main camera (ViewCamera) below it
//   Touch            TouchManager, InputManager
//   UI Root          UIRoot with its "UI Camera"
//     GameMenuUI       GameMenu, PlayerUILabel, KeyFocus, GameMenuKeys, and the interface
//                      the caller builds under it
//     Key Focus        the keyboard focus ring, over everything else
//
// Every root is filled while inactive and activated at the end, so each component's creation
// hook sees its fields set.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/object.hpp"
#include "engine/ui/key_focus.hpp"

namespace engine {
class AudioSource;
class Camera;
class Transform;
namespace audio {
class AudioClip;
}
namespace ui {
class Label;
class Sprite;
class UIRoot;
}  // namespace ui
}  // namespace engine
class BoardControl;
class CentreInputControl;
class ComputerControl;
class CreateBoard;
class GameCompleteMenu;
class GameMenu;
class GameMenuKeys;
class GameMessage;
class InputManager;
class MenuEffect;
class PlayerPickup;
class PlayerUILabel;
class SoundControl;
class TouchManager;
class ViewCamera;

// The camera the match looks through: a pivot at the board's centre with the camera object
// (carrying an engine::Camera) below it. The camera's offset from the pivot sets the view
// camera's distance (at least 50) and home height.
struct CameraRig {
    engine::GameObject* pivot = nullptr;
    engine::GameObject* camera = nullptr;
};

// The widgets of the match interface, made by the caller under the GameMenuUI object. The
// wiring gives them their behaviour: messages, seat labels, panel animations, the results
// panel and the button bindings (each button object carries an engine::ui::Button).
struct InterfaceParts {
    // The bar.
    engine::GameObject* finishButton = nullptr;
    engine::GameObject* undoButton = nullptr;
    engine::GameObject* passButton = nullptr;
    engine::GameObject* homeViewButton = nullptr;
    engine::GameObject* optionButton = nullptr;
    // A point on the bar's top edge: taps at or below it belong to the bar.
    engine::Transform* barPosition = nullptr;
    // The message line (an object with an engine::ui::Label).
    engine::GameObject* messageLabel = nullptr;
    // One label per seat colour; the one of the seat to move rises.
    std::array<engine::GameObject*, 6> seatLabels{};
    // The options panel with its Back and Quit buttons.
    engine::GameObject* optionPanel = nullptr;
    engine::GameObject* optionBackButton = nullptr;
    engine::GameObject* optionQuitButton = nullptr;
    // The quit confirmation with its Confirm and Back buttons.
    engine::GameObject* quitPanel = nullptr;
    engine::GameObject* quitConfirmButton = nullptr;
    engine::GameObject* quitBackButton = nullptr;
    // The results panel: its title, background, button (back to the main menu), the
    // decorations hidden when it opens, the template of a step-count text and the maker of a
    // row's place badge.
    engine::GameObject* resultsPanel = nullptr;
    engine::ui::Label* resultsTitle = nullptr;
    engine::ui::Sprite* resultsBackground = nullptr;
    engine::GameObject* resultsConfirmButton = nullptr;
    std::vector<engine::GameObject*> resultsBar;
    engine::Template resultsLabelTemplate;
    std::function<engine::GameObject*(engine::Transform* parent, int place)> resultsPlaceBadge;
};

struct GameSceneArt {
    using Clip = std::shared_ptr<const engine::audio::AudioClip>;

    // The look of a ball of each seat colour, with its sphere collider; the object's layer is
    // the ball's own. The wiring switches the collider off (a ball takes touches only in its
    // seat's turn) and adds the ball's behaviour.
    std::array<engine::Template, 6> ball;
    // The looks of the hole images (seat corners 0-5, common, centre), each with its pick
    // collider; the colliders are switched off as the images are made, since a hole is
    // pickable only while marked.
    std::array<engine::Template, 6> cornerHole;
    engine::Template commonHole;
    engine::Template centerHole;
    // A trail object (an engine::TrailRenderer) for a jump of a ball of the given seat colour.
    std::function<engine::GameObject*(int seatColor)> trail;
    // Effect clips (element 0 the touch sound, any element a jump sound) and the music loop.
    std::vector<Clip> effects;
    Clip music;
    // Adds the board's own looks (the star slab and such) under the board object; optional.
    std::function<void(engine::Transform* board)> decorateBoard;
    // Makes the camera rig; optional (a plain orthographic rig otherwise).
    std::function<CameraRig()> cameraRig;
    // Builds the interface's widgets under the GameMenuUI object.
    std::function<InterfaceParts(engine::Transform* gameMenuUI)> interface;
    // The sphere a plain rig's camera stands on around its pivot, and its home height.
    float cameraDistance = 56.0f;
    float cameraHomeHeight = -34.0f;
    // The keyboard focus ring's look.
    engine::ui::FocusRingLook focusRing;
};

// What the built scene holds, for the content, the automation driver and tests.
struct GameSceneObjects {
    BoardControl* board = nullptr;
    CentreInputControl* centre = nullptr;
    CreateBoard* builder = nullptr;
    ComputerControl* ai = nullptr;
    PlayerPickup* pickup = nullptr;
    SoundControl* sound = nullptr;
    ViewCamera* viewCamera = nullptr;
    engine::Camera* camera = nullptr;
    TouchManager* touch = nullptr;
    InputManager* picker = nullptr;
    engine::ui::UIRoot* uiRoot = nullptr;
    engine::Camera* uiCamera = nullptr;
    GameMenu* menu = nullptr;
    GameMenuKeys* keys = nullptr;
    InterfaceParts interface;
};

GameSceneObjects BuildGameScene(const GameSceneArt& art);
