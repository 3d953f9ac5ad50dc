/*
 * Runs the camera, the touch layer and the menu picker on an engine without a window and compares
 * positions, zooms, angles and message counts with worked-out numbers. Rigs derived from one
 * headless base build a small scene and keep raw pointers into it, good for as long as the rig
 * lives. Input is queued as a function and takes effect when the engine steps, so a test queues,
 * steps and then checks. Some tests skip input and call the camera or picker directly to isolate
 * their arithmetic. The fixture gives every test a fresh in-memory preference store.
 */
#include <cmath>
#include <functional>
#include <memory>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "camera/find_camera_ratio.hpp"
#include "camera/input_manager.hpp"
#include "camera/object_on_touch.hpp"
#include "camera/simple_touch_control.hpp"
#include "camera/touch_manager.hpp"
#include "camera/view_camera.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/platform/null_platform.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/runtime/input_system.hpp"
#include "engine/runtime/platform_system.hpp"
#include "engine/runtime/renderable.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_root.hpp"
#include "menus/game_state_manager.hpp"

using namespace engine;
using input::MouseButton;

namespace {

// Loose enough for the float rounding that builds up over dozens of frames, yet far below the
// smallest change a test looks for, such as the quarter unit of half a wheel notch.
constexpr float kEps = 1e-3f;

// A button of the interface centred on a screen point.
ui::Button* AddButtonAt(glm::vec2 screenPixel) {
    GameObject* rootObject = GameObject::Create("UI Root");
    auto* root = rootObject->AddComponent<ui::UIRoot>();
    GameObject* buttonObject = GameObject::Create("Button", &rootObject->transform());
    buttonObject->transform().SetLocalPosition(glm::vec3(root->ScreenToUI(screenPixel), 0.0f));
    auto* button = buttonObject->AddComponent<ui::Button>();
    button->hitSize = {120, 120};
    return button;
}

// Counts the messages a picker sends to its object.
class MessageCounter : public Component {
public:
    // The handler captures this, so the counter must stay at one address for as long as its object
    // can receive messages. Tests therefore hold the pointer that AddComponent returns and do not
    // copy the component.
    explicit MessageCounter(const char* message) { Expose(message, std::function<void()>([this] { ++count; })); }
    int count = 0;
};

// Records the numbers that selectable objects send up the hierarchy.
class SelectionRecorder : public Component {
public:
    // The message carries an int, so the exposed function has to take one. Values are appended in
    // order of arrival, which lets a test check the order and the number of selections together.
    SelectionRecorder() { Expose("SelectObject", std::function<void(int)>([this](int i) { selected.push_back(i); })); }
    std::vector<int> selected;
};

// An engine on a headless screen of the given size, stepping at the device's 30 frames a second.
class Headless {
public:
    explicit Headless(platform::Size screen, bool mouse = true) {
        auto owned = std::make_unique<platform::NullPlatform>();
        // The address is taken before the unique_ptr is moved into the platform system; afterwards
        // owned is empty and get() would return null.
        platform = owned.get();
        // Screen size and mouse are set before the systems join, so whatever reads them while a
        // scene is built finds the values of the test and not the defaults.
        platform->SetScreenSize(screen);
        platform->SetMousePresent(mouse);
        engine.AddSystem(std::make_unique<PlatformSystem>(std::move(owned)));
        InputSystem::Get();  // systems join before the first frame, as the program installs them
        // The timings in the tests count on this rate: one step is 1/30 s, so a two-second flight
        // takes 60 steps.
        engine.time().targetFrameRate = 30;
    }
    Engine engine;
    platform::NullPlatform* platform = nullptr;
};

// The action runs later, during a step, so its lambda must own what it uses or refer to something
// that outlives that step. Several actions queued before one step all belong to the same frame.
void Drive(std::function<void(input::Input&)> action) { InputSystem::Get().Queue(std::move(action)); }

// The match scene's camera and touch layer: a pivot at the board's centre with the camera 60
// units from it, both built inactive and switched on together as a scene load does.
struct MatchRig : Headless {
    explicit MatchRig(bool full3D = true, platform::Size screen = {768, 1024}, bool mouse = true)
        : Headless(screen, mouse) {
        // The view mode lives in a shared manager and outlasts a rig, so each rig sets it anew,
        // before any component that may depend on it is made.
        GameStateManager::share()->SetFull3DViewState(full3D);
        GameObject* root = GameObject::Create("Match");
        // With the root inactive, the links between camera, picker and touch layer can be filled
        // in one by one. Activating it earlier would let components start with null pointers.
        root->SetActive(false);
        pivot = &GameObject::Create("Camera Pivot", &root->transform())->transform();
        GameObject* cameraObject = GameObject::Create("Main Camera", pivot);
        cameraObject->transform().SetLocalPosition({0, -36, -48});
        camera = cameraObject->AddComponent<Camera>();
        camera->settings.projection = render::Projection::Orthographic;
        view = cameraObject->AddComponent<ViewCamera>();
        view->target = pivot;
        GameObject* touchObject = GameObject::Create("Touch", &root->transform());
        picker = touchObject->AddComponent<InputManager>();
        picker->cam = camera;
        touch = touchObject->AddComponent<TouchManager>();
        touch->touch = picker;
        touch->cam = view;
        // Camera and touch layer point at each other: the layer passes gestures to the camera, and
        // the camera opens and closes the layer around its flights. Both links have to be set
        // before the root is activated.
        view->screenTouch = touch;
        root->SetActive(true);
    }

    // A ball of radius 0.5 on the board under a parent that listens too.
    MessageCounter* AddBall(glm::vec3 where, GameObject** ballObject = nullptr) {
        GameObject* holder = GameObject::Create("Balls");
        holderCounter = holder->AddComponent<MessageCounter>("OnUserClickScreen");
        GameObject* ball = GameObject::Create("Ball", &holder->transform());
        ball->transform().SetPosition(where);
        ball->AddComponent<SphereCollider>(0.5f);
        if (ballObject) *ballObject = ball;
        return ball->AddComponent<MessageCounter>("OnUserClickScreen");
    }
    // Drops the depth and keeps the pixel position, in the form the touch and mouse calls take.
    // The result holds for the camera's present place and zoom, so take it again after either
    // changes.
    glm::vec2 ScreenOf(glm::vec3 world) const {
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Press and release fall in separate frames at the same point, so the finger is seen down for
    // one frame and has no movement that could pass for a drag. The lambdas copy their values
    // because they run inside the step.
    void Tap(glm::vec2 at, int finger = 1) {
        Drive([=](input::Input& in) { in.TouchDown(finger, at); });
        engine.StepFixed();
        Drive([=](input::Input& in) { in.TouchUp(finger, at); });
        engine.StepFixed();
    }
    // Two fingers at centre -/+ half spreading to `spread` times their distance.
    void Pinch(glm::vec2 centre, glm::vec2 half, float spread) {
        Drive([=](input::Input& in) {
            in.TouchDown(1, centre - half);
            in.TouchDown(2, centre + half);
        });
        engine.StepFixed();
        Drive([=](input::Input& in) {
            in.TouchMove(1, centre - half * spread);
            in.TouchMove(2, centre + half * spread);
        });
        engine.StepFixed();
        Drive([=](input::Input& in) {
            in.TouchUp(1, centre - half * spread);
            in.TouchUp(2, centre + half * spread);
        });
        engine.StepFixed();
    }
    glm::vec3 cameraLocal() const { return camera->transform().localPosition(); }
    // The pivot turns about z, the axis at right angles to the board. Euler angles come back
    // within one turn, so a turn of -10 reads as 350.
    float pivotAngle() const { return pivot->localEulerAngles().z; }

    Transform* pivot = nullptr;
    Camera* camera = nullptr;
    ViewCamera* view = nullptr;
    InputManager* picker = nullptr;
    TouchManager* touch = nullptr;
    MessageCounter* holderCounter = nullptr;
};

class CameraTouchTest : public ::testing::Test {
protected:
    // Each test starts from an empty store, so nothing saved by one can reach another. TearDown
    // removes the store again, after the rigs local to the test body have been destroyed.
    void SetUp() override { Prefs::Install(KeyValueStore::OpenInMemory()); }
    void TearDown() override { Prefs::Install(nullptr); }
};

// --- The view camera ---

TEST_F(CameraTouchTest, HeightsStayWithinTheirRangeAtTheCamerasDistanceAndKeepLookingAtThePivot) {
    MatchRig rig;
    EXPECT_NEAR(rig.view->distance, 60.0f, kEps);
    EXPECT_NEAR(rig.view->homeheight, -48.0f, kEps);
    struct Case {
        float asked, height, back;
    };
    // Heights are held between -50 and -20, and the backward offset follows from the fixed
    // distance of 60. Asking for -10 gives -20 and -sqrt(3600 - 400) = -56.5685; asking for -70
    // gives -50 and -sqrt(3600 - 2500) = -33.1662.
    for (const Case c : {Case{-10, -20, -56.5685f}, Case{-70, -50, -33.1662f}, Case{-20, -20, -56.5685f},
                         Case{-30, -30, -51.9615f}}) {
        rig.view->ConfigCameraHeight(c.asked);
        const glm::vec3 p = rig.cameraLocal();
        EXPECT_NEAR(p.x, 0.0f, kEps) << c.asked;
        EXPECT_NEAR(p.y, c.back, kEps) << c.asked;
        EXPECT_NEAR(p.z, c.height, kEps) << c.asked;
        const glm::vec3 towardsPivot = glm::normalize(rig.pivot->position() - rig.camera->transform().position());
        // The dot product of two unit vectors is 1 when they point the same way. It changes very
        // slowly near 1, hence the tighter tolerance than kEps.
        EXPECT_NEAR(glm::dot(rig.camera->transform().forward(), towardsPivot), 1.0f, 1e-5f) << c.asked;
        const glm::vec3 euler = rig.camera->transform().localEulerAngles();
        EXPECT_NEAR(euler.y, 0.0f, kEps);
        EXPECT_NEAR(euler.z, 0.0f, kEps);
    }
}

TEST_F(CameraTouchTest, HomeAndWidestZoomFollowTheScreenShape) {
    struct Case {
        platform::Size screen;
        float homeZoom, maxZoom;
    };
    // In the landscape case the home zoom equals the widest zoom, so there the camera can zoom in
    // from home but not out. The two portrait shapes leave some room above home.
    for (const Case c : {Case{{1080, 1920}, 20.4444f, 24.0f}, Case{{1536, 2048}, 16.2667f, 18.0f},
                         Case{{1688, 780}, 14.8f, 14.8f}}) {
        MatchRig rig(true, c.screen);
        EXPECT_NEAR(rig.view->homeZoom, c.homeZoom, kEps) << c.screen.width;
        EXPECT_NEAR(rig.view->maxZoom, c.maxZoom, kEps) << c.screen.width;
        EXPECT_NEAR(rig.camera->orthographicSize(), c.homeZoom, kEps);
        // Asking for 100 and for 1 lands on the upper and the lower limit, and 9 lies between them
        // for every shape here, so it must come through unchanged.
        rig.view->ConfigCameraZoom(100);
        EXPECT_NEAR(rig.camera->orthographicSize(), c.maxZoom, kEps);
        rig.view->ConfigCameraZoom(1);
        EXPECT_NEAR(rig.camera->orthographicSize(), rig.view->minZoom, kEps);
        rig.view->ConfigCameraZoom(9);
        EXPECT_NEAR(rig.camera->orthographicSize(), 9.0f, kEps);
    }
}

// A phone turned sideways and back again: each shape gets its own home, and the upright one
// comes back as it was.
TEST_F(CameraTouchTest, TurningTheScreenRefitsTheHomeAndTurningBackRestoresIt) {
    MatchRig rig(true, {1080, 1920});
    const float upright = rig.view->homeZoom;
    const struct {
        platform::Size screen;
        float homeZoom;
    } turns[] = {{{1920, 1080}, 14.8f}, {{1080, 1920}, upright}, {{1536, 2048}, 16.2667f}, {{1080, 1920}, upright}};
    for (const auto& turn : turns) {
        rig.platform->SetScreenSize(turn.screen);
        // The new size is noticed during a frame, so one step has to pass before home and zoom are
        // compared.
        rig.engine.StepFixed();
        EXPECT_NEAR(rig.view->homeZoom, turn.homeZoom, kEps) << turn.screen.width;
        EXPECT_NEAR(rig.camera->orthographicSize(), turn.homeZoom, kEps) << turn.screen.width;
    }
}

TEST_F(CameraTouchTest, TheMatchOpensAtTheFirstHumanSeatsHomeAfterTheInitialMove) {
    struct Case {
        bool full3D;
        float startAngle, startHeight, startZoom;  // zoom 0: the home zoom
    };
    // The full view starts half a turn away from the seat's angle, 300 against 120, and also lower
    // and closer in. The flat view is already at its home values, yet it goes through the same
    // timed sequence.
    for (const Case c : {Case{true, 300, -25, 8}, Case{false, 120, -48, 0}}) {
        SCOPED_TRACE(c.full3D ? "full 3D view" : "flat view");
        MatchRig rig(c.full3D);
        rig.view->InitialView(4);
        rig.view->InitialMove();
        EXPECT_NEAR(rig.pivotAngle(), c.startAngle, kEps);
        EXPECT_NEAR(rig.cameraLocal().z, c.startHeight, kEps);
        EXPECT_NEAR(rig.camera->orthographicSize(), c.startZoom > 0 ? c.startZoom : rig.view->homeZoom, kEps);

        // Checked 1.7 s after InitialMove, when the flight is under way and touch is still closed.
        // Touch opens between 1.7 and 1.8 s, well before the camera arrives.
        rig.engine.RunSeconds(1.7);
        EXPECT_TRUE(rig.view->isGoingToHome);
        EXPECT_FALSE(rig.touch->isTouchEnable);
        rig.view->ChangeAngle(30);  // ignored while flying
        EXPECT_NEAR(rig.view->totalDelta(), 0.0f, kEps);
        rig.engine.RunSeconds(0.1);
        EXPECT_TRUE(rig.touch->isTouchEnable);
        EXPECT_EQ(rig.view->homeSpeed, 1.0f);
        rig.engine.RunSeconds(0.9);  // 2.7 s: the two-second flight began at 0.75 s
        EXPECT_TRUE(rig.view->isGoingToHome);
        // The flight runs from 0.75 s to 2.75 s, so the checks at 2.7 s and 2.8 s bracket its end.
        // Changing the start delay, the duration or the frame rate means moving these times too.
        rig.engine.RunSeconds(0.1);
        EXPECT_FALSE(rig.view->isGoingToHome);
        EXPECT_NEAR(rig.pivotAngle(), 120.0f, kEps);
        EXPECT_NEAR(rig.cameraLocal().z, -48.0f, kEps);
        EXPECT_NEAR(rig.camera->orthographicSize(), rig.view->homeZoom, 1e-5f);
        EXPECT_NEAR(rig.view->totalDelta(), 0.0f, kEps);
    }
}

TEST_F(CameraTouchTest, PanningIsLockedUntilATwoFingerGestureAndAgainAfterAFlightHome) {
    MatchRig rig;
    // The orthographic size is half the visible height in world units, spread over 1024 pixels. At
    // the home zoom of 16.2667 one pixel is about 0.0318 units.
    const float unitsPerPixel = 2 * rig.camera->orthographicSize() / 1024.0f;
    rig.view->Moving({50, 0});
    EXPECT_NEAR(glm::length(rig.pivot->position()), 0.0f, kEps);
    rig.view->ChangeZoom(1.0f);  // fingers kept their distance: no zoom, but panning opens
    EXPECT_NEAR(rig.camera->orthographicSize(), rig.view->homeZoom, kEps);
    // Panning is open by now, so it is the small distance that stops this move: 4 pixels count as
    // a resting finger, 50 do not.
    rig.view->Moving({4, 0});
    EXPECT_NEAR(glm::length(rig.pivot->position()), 0.0f, kEps);
    rig.view->Moving({50, 0});  // the board follows the finger: the pivot goes the other way
    EXPECT_NEAR(rig.pivot->position().x, -50 * unitsPerPixel, kEps);
    EXPECT_NEAR(rig.pivot->position().y, 0.0f, kEps);
    // A vertical drag counts |36 / 48| + 1 times; the view plane leans 0.8 of it onto the board.
    rig.view->Moving({50, 50});
    EXPECT_NEAR(rig.pivot->position().x, -100 * unitsPerPixel, kEps);
    EXPECT_NEAR(rig.pivot->position().y, -50 * 1.75f * 0.8f * unitsPerPixel, kEps);
    // Far more than the board allows, so each axis stops at its own limit of 10 units. The signs
    // are opposite to the drag because the pivot moves against the finger.
    rig.view->Moving({-100000, 100000});
    EXPECT_NEAR(rig.pivot->position().x, 10.0f, kEps);
    EXPECT_NEAR(rig.pivot->position().y, -10.0f, kEps);
    EXPECT_NEAR(rig.pivot->position().z, 0.0f, kEps);

    rig.view->GoToHomeViewPoint();  // the touch layer is still closed
    EXPECT_FALSE(rig.view->isGoingToHome);
    rig.touch->isTouchEnable = true;
    rig.view->GoToHomeViewPoint();
    EXPECT_TRUE(rig.view->isGoingToHome);
    // A tenth of a second more than the two-second flight, so that its last step has certainly
    // run. The pan that follows must do nothing, since arriving home locks panning again.
    rig.engine.RunSeconds(2.1);
    EXPECT_FALSE(rig.view->isGoingToHome);
    EXPECT_NEAR(glm::length(rig.pivot->position()), 0.0f, kEps);
    rig.view->Moving({50, 0});
    EXPECT_NEAR(glm::length(rig.pivot->position()), 0.0f, kEps);
}

TEST_F(CameraTouchTest, TurningPastHalfATurnWrapsTheTotalAndTheFlightTurnsBackTheShortWay) {
    MatchRig rig;
    // Twenty turns of 10 make 200, which is kept as 200 - 360 = -160. The pivot turns the opposite
    // way, to -200, and reads as 160.
    for (int i = 0; i < 20; ++i) rig.view->ChangeAngle(10);
    EXPECT_NEAR(rig.view->totalDelta(), -160.0f, kEps);
    EXPECT_NEAR(rig.pivotAngle(), 160.0f, kEps);
    // A flight home is refused while the touch layer is closed, and a rig that skips the opening
    // sequence begins with it closed.
    rig.touch->isTouchEnable = true;
    rig.view->GoToHomeViewPoint();
    rig.engine.RunFrames(30);  // 31 of 60 steps: the first runs as the flight starts
    // 31 steps of 160 / 60 degrees take off about 82.67 and leave 77.33. Turning the long way
    // round would raise the angle above 160 instead.
    EXPECT_NEAR(rig.pivotAngle(), 160.0f - 31 * 160.0f / 60, kEps);
    rig.engine.RunSeconds(1.1);
    // An angle a hair below zero can read as almost 360. The remainder brings both readings close
    // to 0, so either passes.
    EXPECT_NEAR(std::remainder(rig.pivotAngle(), 360.0f), 0.0f, kEps);
    EXPECT_NEAR(rig.view->totalDelta(), 0.0f, kEps);
}

TEST_F(CameraTouchTest, ZoomAndHeightChangesFollowTheirSteps) {
    MatchRig rig;
    struct ZoomCase {
        float pinch, size;
    };
    // The size drops by 5 times (pinch - 1) from 10: a pinch of 1.4 gives 10 - 2 = 8 and 0.9 gives
    // 10.5. A pinch of 3 would give 0 and stops at the lower limit of 5.
    for (const ZoomCase c : {ZoomCase{3, 5}, ZoomCase{0.9f, 10.5f}, ZoomCase{1.4f, 8}, ZoomCase{2, 5}}) {
        rig.view->ConfigCameraZoom(10);
        rig.view->ChangeZoom(c.pinch);
        EXPECT_NEAR(rig.camera->orthographicSize(), c.size, kEps) << c.pinch;
    }
    struct HeightCase {
        float pixels, height;
    };
    // Moves under 5 pixels are ignored. Beyond that the height changes by 60 * pixels / 1024 * 3,
    // so 100 pixels raise -48 to about -30.42, while -100 would reach -65.6 and stops at -50.
    for (const HeightCase c : {HeightCase{4.9f, -48}, HeightCase{-4.9f, -48}, HeightCase{-100, -50},
                               HeightCase{100, -48 + 60 * 100 / 1024.0f * 3}, HeightCase{1000, -20}}) {
        rig.view->ConfigCameraHeight(-48);
        rig.view->ChangeHeight(c.pixels);
        EXPECT_NEAR(rig.cameraLocal().z, c.height, kEps) << c.pixels;
    }
}

// --- The touch layer ---

TEST_F(CameraTouchTest, ATapPicksOnlyAboveTheBarWithOneFingerDownWhileTouchIsOn) {
    MatchRig rig;
    MessageCounter* ball = rig.AddBall({2, 3, 0});
    const glm::vec2 s = rig.ScreenOf({2, 3, 0});
    rig.touch->isTouchEnable = true;
    // Rounding down puts the edge of the bar within a pixel of the ball's centre. A tap on the
    // edge and one a pixel above it both lie over the ball, so the bar alone decides between them.
    rig.touch->TouchBottomRange(std::floor(s.y));

    rig.Tap({s.x, rig.touch->bottomRange});
    EXPECT_EQ(ball->count, 0);
    rig.Tap({s.x, rig.touch->bottomRange + 1});
    EXPECT_EQ(ball->count, 1);
    EXPECT_EQ(rig.holderCounter->count, 0);  // told to the hit object only

    // Finger 7 rests away from the ball and stays down during the tap of finger 8, which makes
    // that tap the second finger on the screen. It is lifted afterwards so that the later taps
    // count as single ones.
    Drive([](input::Input& in) { in.TouchDown(7, {50, 1000}); });
    rig.engine.StepFixed();
    rig.Tap(s, 8);
    EXPECT_EQ(ball->count, 1);
    Drive([](input::Input& in) { in.TouchUp(7, {50, 1000}); });
    rig.engine.StepFixed();

    rig.touch->isTouchEnable = false;
    rig.Tap(s);
    EXPECT_EQ(ball->count, 1);
    rig.touch->isTouchEnable = true;
    rig.Tap(s);
    EXPECT_EQ(ball->count, 2);
}

TEST_F(CameraTouchTest, ATapThatAButtonTakesDoesNotReachTheBoardBehindIt) {
    MatchRig rig;
    MessageCounter* ball = rig.AddBall({2, 3, 0});
    rig.touch->isTouchEnable = true;
    const glm::vec2 s = rig.ScreenOf({2, 3, 0});
    ui::Button* button = AddButtonAt(s);
    int clicks = 0;
    button->onClick = [&clicks] { ++clicks; };
    rig.Tap(s);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ball->count, 0);
    // Taking the button away and repeating the same tap shows that the ball was within reach all
    // along and that the button had held the first tap back.
    button->gameObject().SetActive(false);
    rig.Tap(s);
    EXPECT_EQ(ball->count, 1);
}

TEST_F(CameraTouchTest, APinchZoomsUnlessAFingerIsOnTheBarOrTheViewIsFlat) {
    {
        MatchRig rig;
        rig.touch->isTouchEnable = true;
        rig.touch->TouchBottomRange(200);
        const float home = rig.view->homeZoom;
        // Spreading to 1.5 times the distance takes off (1.5 - 1) * 5 = 2.5 units.
        rig.Pinch({384, 600}, {100, 0}, 1.5f);
        EXPECT_NEAR(rig.camera->orthographicSize(), home - 2.5f, kEps);
        rig.view->ConfigCameraZoom(home);
        // The fingers start at heights 180 and 280 with the bar reaching up to 200, so one finger
        // on the bar is enough to rule out the whole gesture.
        rig.Pinch({384, 230}, {0, 50}, 1.5f);  // the lower finger on the bar
        EXPECT_NEAR(rig.camera->orthographicSize(), home, kEps);
        rig.touch->isTouchEnable = false;
        rig.Pinch({384, 600}, {100, 0}, 1.5f);
        EXPECT_NEAR(rig.camera->orthographicSize(), home, kEps);
    }
    MatchRig flat(false);
    MessageCounter* ball = flat.AddBall({0, -6, 0});
    // The touch layer learns that the view is flat during a frame, so a step must come before the
    // flag is read and before the pinch is tried.
    flat.engine.StepFixed();
    EXPECT_TRUE(flat.touch->is2DView);
    flat.touch->isTouchEnable = true;
    flat.Pinch({384, 600}, {100, 0}, 1.5f);
    EXPECT_NEAR(flat.camera->orthographicSize(), flat.view->homeZoom, kEps);
    // The flat view gives up the pinch but still picks, so both are checked on one rig.
    flat.Tap(flat.ScreenOf({0, -6, 0}));
    EXPECT_EQ(ball->count, 1);
}

TEST_F(CameraTouchTest, TheWheelZoomsLikeAPinchWithinTheLimitsAboveTheBarInTheFullView) {
    // One notch away from the user zooms in as a pinch to 1.1 times apart does (half a unit),
    // one towards the user out by as much.
    struct WheelCase {
        const char* what;
        glm::vec2 mouse;
        float notches;
        bool touchOn;
        float size;  // from 10
    };
    const float notAtAll = 10.0f;
    // A notch counts as a tenth of a pinch, so n notches change the size by 5 * 0.1 * n = n / 2.
    // Forty are cut to three, giving 10 - 1.5 = 8.5, and values that are not finite are dropped
    // before they can spoil the size.
    const WheelCase cases[] = {
        {"one notch in", {384, 600}, 1.0f, true, 9.5f},
        {"one notch out", {384, 600}, -1.0f, true, 10.5f},
        {"two notches in one frame", {384, 600}, 2.0f, true, 9.0f},
        {"half a notch of a smooth wheel", {384, 600}, -0.5f, true, 10.25f},
        {"a fast spin counts as three notches", {384, 600}, 40.0f, true, 8.5f},
        {"over the bar", {384, 150}, 1.0f, true, notAtAll},
        {"touch closed (a panel open)", {384, 600}, 1.0f, false, notAtAll},
        {"not a number", {384, 600}, std::nanf(""), true, notAtAll},
        {"infinity", {384, 600}, INFINITY, true, notAtAll},
    };
    {
        MatchRig rig;
        rig.touch->TouchBottomRange(200);
        for (const WheelCase& c : cases) {
            rig.view->ConfigCameraZoom(10);
            rig.touch->isTouchEnable = c.touchOn;
            // Capturing the case by reference works because the queued action runs in the
            // StepFixed call right below, while c still refers to this row.
            Drive([&c](input::Input& in) {
                in.MoveMouse(c.mouse);
                in.ScrollWheel({0.0f, c.notches});
            });
            rig.engine.StepFixed();
            EXPECT_NEAR(rig.camera->orthographicSize(), c.size, kEps) << c.what;
        }
        // Many notches stop at the limits.
        rig.touch->isTouchEnable = true;
        for (const float notches : {1.0f, -1.0f}) {
            // Forty notches are worth 20 units, more than the whole range from 5 to 18 on this
            // screen, so either direction is sure to meet its limit. One notch a frame avoids the
            // cut at three.
            for (int k = 0; k < 40; ++k) {
                Drive([notches](input::Input& in) {
                    in.MoveMouse({384, 600});
                    in.ScrollWheel({0.0f, notches});
                });
                rig.engine.StepFixed();
            }
            EXPECT_NEAR(rig.camera->orthographicSize(), notches > 0 ? rig.view->minZoom : rig.view->maxZoom, kEps);
        }
    }

    MatchRig flat(false);
    flat.engine.StepFixed();
    flat.touch->isTouchEnable = true;
    Drive([](input::Input& in) {
        in.MoveMouse({384, 600});
        in.ScrollWheel({0.0f, 2.0f});
    });
    flat.engine.StepFixed();
    EXPECT_NEAR(flat.camera->orthographicSize(), flat.view->homeZoom, kEps);
}

TEST_F(CameraTouchTest, ARightButtonDragTurnsByAFifthOfItsWidthAndALeftDragPansOnlyAfterAPinch) {
    MatchRig rig;
    rig.touch->isTouchEnable = true;
    const glm::vec2 start(400, 600);
    Drive([=](input::Input& in) {
        in.MoveMouse(start);
        in.PressButton(MouseButton::Right);
    });
    rig.engine.StepFixed();
    // Each position is measured from the start, so the mouse moves 10 pixels a frame and 50 in
    // all. A fifth of that is 10 degrees, and the pivot turns the other way, to 350.
    for (int i = 1; i <= 5; ++i) {
        Drive([=](input::Input& in) { in.MoveMouse(start + glm::vec2(10.0f * i, 0)); });
        rig.engine.StepFixed();
    }
    Drive([](input::Input& in) { in.ReleaseButton(MouseButton::Right); });
    rig.engine.StepFixed();
    EXPECT_NEAR(rig.view->totalDelta(), 10.0f, kEps);
    EXPECT_NEAR(rig.pivotAngle(), 350.0f, kEps);
    EXPECT_NEAR(rig.cameraLocal().z, -48.0f, kEps);

    auto leftDrag = [&] {
        Drive([=](input::Input& in) { in.PressButton(MouseButton::Left); });
        rig.engine.StepFixed();
        Drive([=](input::Input& in) { in.MoveMouse(start + glm::vec2(100, 0)); });
        rig.engine.StepFixed();
        Drive([](input::Input& in) { in.ReleaseButton(MouseButton::Left); });
        rig.engine.StepFixed();
    };
    // The move is queued ahead of the press inside leftDrag, so both happen in one frame and the
    // drag begins at the start point. Without it the second drag would begin where the first one
    // ended and cover no distance.
    Drive([=](input::Input& in) { in.MoveMouse(start); });
    leftDrag();
    EXPECT_NEAR(glm::length(rig.pivot->position()), 0.0f, kEps);
    // A ratio of 1 leaves the zoom alone but counts as a two-finger gesture, which unlocks
    // panning. The same 100 pixels then move the pivot about 3.2 units.
    rig.view->ChangeZoom(1.0f);
    Drive([=](input::Input& in) { in.MoveMouse(start); });
    leftDrag();
    EXPECT_GT(glm::length(rig.pivot->position()), 1.0f);
}

TEST_F(CameraTouchTest, ThePickGrowsItsSphereUntilItTouchesAndStopsBelowARadiusOfOne) {
    MatchRig rig;
    const glm::vec2 tap(300, 700);
    const render::Ray ray = rig.camera->ScreenPointToRay(tap);
    const glm::vec3 side = rig.camera->transform().right();
    // The ball's surface lies 0.5 beside the ray: radii up to 0.41 miss it, 0.51 touches it.
    // A decoy 0.55 beside it and nearer would be touched first by 0.61, so only 0.51 finds the ball.
    GameObject* ballObject = nullptr;
    // The offset is the ball's radius plus the gap: 1.0 - 0.5 = 0.5 here and 1.05 - 0.5 = 0.55 for
    // the decoy on the other side.
    MessageCounter* ball = rig.AddBall(ray.At(40) + side * 1.0f, &ballObject);
    GameObject* decoyObject = nullptr;
    MessageCounter* decoy = rig.AddBall(ray.At(35) - side * 1.05f, &decoyObject);

    rig.picker->TouchedScreen(tap);
    EXPECT_EQ(ball->count, 1);
    EXPECT_EQ(decoy->count, 0);
    EXPECT_NEAR(glm::length(rig.picker->touchedRay.origin - ray.origin), 0.0f, kEps);
    EXPECT_NEAR(glm::dot(rig.picker->touchedRay.direction, ray.direction), 1.0f, 1e-5f);

    // With the ball's collider off, the radius of 0.51 meets nothing and the next one, 0.61,
    // reaches the decoy. This proves that the decoy could be picked in the first round too.
    ballObject->GetComponent<SphereCollider>()->SetEnabled(false);
    rig.picker->TouchedScreen(tap);
    EXPECT_EQ(decoy->count, 1);

    ballObject->GetComponent<SphereCollider>()->SetEnabled(true);
    ballObject->transform().SetPosition(ray.At(40) + side * 1.45f);
    decoyObject->transform().SetPosition(ray.At(35) - side * 1.45f);
    rig.picker->TouchedScreen(tap);  // 0.95 beside: beyond the last radius, 0.91
    EXPECT_EQ(ball->count, 1);
    EXPECT_EQ(decoy->count, 1);
}

TEST_F(CameraTouchTest, EnablingSuitsThePointerAndDisablingClosesTheLayer) {
    for (const bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "mouse" : "touch screen");
        Headless before({768, 1024}, mouse);
        // Multi-touch is switched off first, so finding it on later shows that enabling the touch
        // manager did it and that it was not a leftover default.
        InputSystem::input().SetMultiTouchEnabled(false);
        // Other parts may already listen for taps, so the test compares with the count from
        // before. Disabling must remove exactly the listener that enabling added.
        const std::size_t taps = InputSystem::gestures().Taps().size();
        GameObject* o = GameObject::Create("Touch");
        auto* touch = o->AddComponent<TouchManager>();
        EXPECT_EQ(InputSystem::gestures().MouseSimulatesMultipleFingers(), !mouse);
        // Fingers are followed with a mouse too: a disabled layer left multi-touch off.
        EXPECT_TRUE(InputSystem::input().MultiTouchEnabled());
        EXPECT_EQ(InputSystem::gestures().Taps().size(), taps + 1);
        EXPECT_EQ(InputSystem::gestures().Gestures().size(), 1u);
        touch->isTouchEnable = true;
        touch->SetEnabled(false);
        EXPECT_FALSE(touch->isTouchEnable);
        EXPECT_FALSE(InputSystem::input().MultiTouchEnabled());
        EXPECT_EQ(InputSystem::gestures().Taps().size(), taps);
        EXPECT_EQ(InputSystem::gestures().Gestures().size(), 0u);
    }
}

// --- The main menu's picker and its selectable models ---

struct MenuRig : Headless {
    MenuRig() : Headless({768, 1024}) {
        GameObject* cameraObject = GameObject::Create("Menu Camera");
        cameraObject->transform().SetPosition({0, 0, -50});
        camera = cameraObject->AddComponent<Camera>();
        camera->settings.projection = render::Projection::Orthographic;
        camera->SetOrthographicSize(10);
        control = cameraObject->AddComponent<SimpleTouchControl>();
        control->cam = camera;
        GameObject* room = GameObject::Create("Room");
        recorder = room->AddComponent<SelectionRecorder>();
        corner = AddModel(room, {-3, 0, 0}, 3);
        // Its centre is 60 units from the camera plane, so even the near face of the box stays out
        // of reach. It carries index 4, which would show up in the recorder if it were picked.
        farCorner = AddModel(room, {3, 0, 10}, 4);  // beyond the menu pick's 50 units
    }
    // The recorder sits on the room, the parent of every model, because a selection is sent
    // upwards from the model that was hit.
    ObjectOnTouch* AddModel(GameObject* room, glm::vec3 where, int index) {
        GameObject* o = GameObject::Create("Corner", &room->transform());
        o->transform().SetPosition(where);
        o->AddComponent<BoxCollider>(glm::vec3(2.0f));
        o->AddComponent<MeshRenderer>();
        auto* model = o->AddComponent<ObjectOnTouch>();
        model->index = index;
        return model;
    }
    glm::vec2 ScreenOf(const ObjectOnTouch* model) const {
        const glm::vec3 s = camera->WorldToScreenPoint(model->transform().position());
        return {s.x, s.y};
    }
    void Click(glm::vec2 at) {
        Drive([=](input::Input& in) {
            in.MoveMouse(at);
            in.PressButton(MouseButton::Left);
        });
        engine.StepFixed();
        Drive([](input::Input& in) { in.ReleaseButton(MouseButton::Left); });
        engine.StepFixed();
    }
    void Touch(glm::vec2 at) {
        Drive([=](input::Input& in) { in.TouchDown(1, at); });
        engine.StepFixed();
        Drive([=](input::Input& in) { in.TouchUp(1, at); });
        engine.StepFixed();
    }

    Camera* camera = nullptr;
    SimpleTouchControl* control = nullptr;
    SelectionRecorder* recorder = nullptr;
    ObjectOnTouch* corner = nullptr;
    ObjectOnTouch* farCorner = nullptr;
};

TEST_F(CameraTouchTest, AMenuPressOrTouchSelectsTheModelUnderItWithinFiftyUnits) {
    MenuRig rig;
    rig.Click(rig.ScreenOf(rig.corner));
    rig.Touch(rig.ScreenOf(rig.corner));
    // One entry for the mouse and one for the finger: each press selects once, and the release
    // adds nothing.
    EXPECT_EQ(rig.recorder->selected, (std::vector<int>{3, 3}));
    EXPECT_GT(glm::length(rig.control->touchedRay.direction), 0.5f);
    EXPECT_FALSE(rig.control->isTouched);

    rig.Click(rig.ScreenOf(rig.farCorner));
    ui::Button* button = AddButtonAt(rig.ScreenOf(rig.corner));
    rig.Touch(rig.ScreenOf(rig.corner));
    button->gameObject().SetActive(false);
    rig.corner->SelectEnable(false);
    rig.Click(rig.ScreenOf(rig.corner));
    // Three attempts in a row leave the count at two: a model too far away, a touch taken by a
    // button, and a model with selection turned off. The button is removed before the last of them
    // so that it cannot be the cause.
    EXPECT_EQ(rig.recorder->selected.size(), 2u);

    rig.corner->SelectEnable(true);
    rig.control->isTouchEnable = false;
    rig.Click(rig.ScreenOf(rig.corner));
    EXPECT_EQ(rig.recorder->selected.size(), 2u);
    rig.control->isTouchEnable = true;
    rig.Click(rig.ScreenOf(rig.corner));
    EXPECT_EQ(rig.recorder->selected.size(), 3u);

    auto selected = std::make_shared<render::Material>();
    rig.corner->ChangeMaterial(selected);
    EXPECT_EQ(rig.corner->gameObject().GetComponent<MeshRenderer>()->material, selected);
}

TEST_F(CameraTouchTest, TheRatioAidReportsTheHorizontalView) {
    Headless h({768, 1024});
    GameObject* o = GameObject::Create("Camera");
    auto* camera = o->AddComponent<Camera>();
    camera->SetFieldOfView(60);
    camera->SetOrthographicSize(10);
    auto* ratio = o->AddComponent<FindCameraRatio>();
    h.engine.StepFixed();
    // The horizontal values follow from the width to height ratio of 0.75: 2 * atan(tan(30°) *
    // 0.75) = 46.8264 degrees, and 10 * 0.75 = 7.5 for the orthographic size. The angle does not
    // scale directly, which would give 45.
    EXPECT_NEAR(ratio->hFieldOfView, 46.8264f, kEps);
    EXPECT_NEAR(ratio->hOrthographicSize, 7.5f, kEps);
}

}  // namespace
