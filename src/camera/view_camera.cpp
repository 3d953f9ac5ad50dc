/*
 * Turns gestures and timed flights into clamped changes of the pivot's position and z angle, the
 * camera's offset from the pivot, and the orthographic size. Awake records the home values the
 * rest measures against, so it has to run first. The gesture handlers do nothing while
 * isGoingToHome is set, so a drag can't disturb a flight. ChangeAngle adds each turn to
 * _totalDelta, and GotoHome spends that sum to turn back and then starts it again from zero.
 */
#include "camera/view_camera.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "camera/touch_state.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/runtime/camera.hpp"
#include "engine/runtime/platform_system.hpp"
#include "menus/game_state_manager.hpp"

namespace {

// Height over width below this counts as a wide screen, which gets a wider home view.
constexpr float kWideScreenRatio = 1.4f;
constexpr float kWideHomeOrthographicSize = 12.2f;
// A screen wider than tall (a phone turned sideways) shows the board a little smaller, so that
// its corners clear the turn message above and the bar below.
constexpr float kLandscapeHomeOrthographicSize = 14.8f;
// The camera's height above the board (negative z) stays within this range.
constexpr float kLowestHeight = -20.0f;
constexpr float kHighestHeight = -50.0f;
// Drags and height changes shorter than this many pixels are ignored.
constexpr float kMinimumDragPixels = 5.0f;
// Where the full 3D view starts: low and close, before the first flight home.
constexpr float kInitialHeight = -25.0f;
constexpr float kInitialZoom = 8.0f;
constexpr float kHalfTurn = 180.0f;
constexpr float kFullTurn = 360.0f;

// Seats three apart have angles half a turn apart in seatAngles: seat 1 at -60 faces seat 4 at
// 120.
int OppositeSeat(int seat) { return seat < 3 ? seat + 3 : seat - 3; }

}  // namespace

ViewCamera::ViewCamera() {
    Expose("InitialView", &ViewCamera::InitialView);
    Expose("InitialMove", &ViewCamera::InitialMove);
    Expose("GoToHomeViewPoint", &ViewCamera::GoToHomeViewPoint);
}

void ViewCamera::Awake() {
    cam = gameObject().GetComponent<engine::Camera>();
    if (!target) target = transform().parent();
    if (!cam || !target) {
        engine::Log::Error("the view camera needs a camera component and a pivot to hang on");
        return;
    }
    targetHomePosition = target->localPosition();
    FitZooms();
    cam->SetOrthographicSize(homeZoom);
    Focus();
    // ConfigCameraHeight later keeps the camera at this distance from the pivot, so the scene's
    // placement decides the radius of its path.
    distance = glm::length(transform().localPosition());
    homeAngle = target->localEulerAngles().z;
    homeheight = transform().localPosition().z;
}

// The orthographic size is half the view's height, so dividing by an aspect below 1 keeps the
// visible width: at aspect 0.5 a home of 11.5 becomes 23 high and still shows 11.5 to either side.
void ViewCamera::FitZooms() {
    const float aspect = cam->aspect();
    fittedAspect_ = aspect;
    const float across = std::min(aspect, 1.0f);
    float home = HomeOrthographicSize;
    if (aspect > 1.0f) {
        home = kLandscapeHomeOrthographicSize;
    } else if (1.0f / aspect < kWideScreenRatio) {
        home = kWideHomeOrthographicSize;
    }
    homeZoom = home / across;
    // In landscape the home size of 14.8 is above the default limit of 13.5; without the max,
    // ConfigCameraZoom would stop short of home.
    maxZoom = std::max(MaxOrthographicSize, home) / across;
}

void ViewCamera::Update() {
    if (!cam || cam->aspect() == fittedAspect_) return;
    // The view keeps its zoom in proportion to the home zoom of the new shape.
    const float share = cam->orthographicSize() / homeZoom;
    // FitZooms overwrites homeZoom, so the share is taken before it. A size of 11.5 under a home
    // of 23 is a share of 0.5, and gives 7.4 under a home of 14.8.
    FitZooms();
    ConfigCameraZoom(homeZoom * share);
}

// Keeps only the pitch that LookAt finds; yaw and roll are zeroed because turning the view is the
// pivot's job.
void ViewCamera::Focus() {
    if (!target) return;
    transform().LookAt(target->position(), glm::vec3(0.0f, 1.0f, 0.0f));
    const float pitch = transform().localEulerAngles().x;
    transform().SetLocalEulerAngles({pitch, 0.0f, 0.0f});
}

// Moves the camera on a circle about the pivot: the height is clamped to -50..-20 and the way back
// follows from Pythagoras. At distance 50, a height of -30 puts it 40 back.
void ViewCamera::ConfigCameraHeight(float height) {
    const float h = height > kLowestHeight ? kLowestHeight : std::max(height, kHighestHeight);
    // A camera nearer than the highest height would have no position for every height.
    const float back = std::sqrt(std::max(distance * distance - h * h, 0.0f));
    transform().SetLocalPosition({0.0f, -back, h});
    Focus();
}

void ViewCamera::ConfigCameraZoom(float zoom) {
    if (!cam) return;
    cam->SetOrthographicSize(zoom > maxZoom ? maxZoom : (zoom < minZoom ? minZoom : zoom));
}

void ViewCamera::ConfigCameraAngle(float angle) {
    if (target) target->SetLocalEulerAngles({0.0f, 0.0f, angle});
}

void ViewCamera::InitialView(int number) {
    if (number < 0 || number >= static_cast<int>(seatAngles.size())) number = 0;
    homeAngle = seatAngles[static_cast<size_t>(number)];
    if (GameStateManager::share()->Full3DViewState()) {
        // The pivot starts at the opposite seat's angle and owes half a turn, which the first
        // flight pays: for seat 1 from 120 to 300, the same direction as its home angle of -60.
        _totalDelta = kHalfTurn;
        ConfigCameraAngle(seatAngles[static_cast<size_t>(OppositeSeat(number))]);
        ConfigCameraHeight(kInitialHeight);
        ConfigCameraZoom(kInitialZoom);
    } else {
        ConfigCameraAngle(homeAngle);
    }
    Focus();
}

void ViewCamera::InitialMove() { StartCoroutine(StartInitialMove()); }

void ViewCamera::GoToHomeViewPoint() {
    if (!screenTouch || !screenTouch->isTouchEnable) return;
    FlyHome();
}

void ViewCamera::FlyHome() {
    // Two flights at once would each add their own steps and carry the camera past home.
    if (!isGoingToHome) StartCoroutine(GotoHome());
}

void ViewCamera::UseFull3DView(bool on) {
    if (screenTouch) screenTouch->is2DView = !on;
    if (!on) FlyHome();
}

engine::Task ViewCamera::StartInitialMove() {
    co_await engine::Seconds(0.75);
    FlyHome();
    co_await engine::Seconds(1.0);
    // This is a flight's length in seconds. The flight begun above has already fixed its step
    // count, so the new value counts for later ones.
    homeSpeed = 1.0f;
    if (screenTouch) screenTouch->OpenTouch();
}

engine::Task ViewCamera::GotoHome() {
    if (!cam || !target) co_return;
    isGoingToHome = true;
    // One step per frame for homeSpeed seconds; at least one step.
    const float scale = std::max(homeSpeed * static_cast<float>(engine::Engine::Get().time().targetFrameRate), 1.0f);
    const int steps = static_cast<int>(scale);

    // Mind the signs: positionStep points away from home and is subtracted below, while the other
    // steps point towards home and are added.
    const glm::vec3 positionStep = (target->localPosition() - targetHomePosition) / scale;
    const float heightStep = (homeheight - transform().localPosition().z) / scale;
    const float zoomStep = (homeZoom - cam->orthographicSize()) / scale;
    // Has to be read before SetTotalDelta clears it. With 60 steps, a debt of 120 degrees becomes
    // 2 degrees a frame.
    const float angleStep = _totalDelta / scale;
    float currentAngle = target->localEulerAngles().z;
    if (currentAngle > kHalfTurn) currentAngle -= kFullTurn;
    SetTotalDelta(0.0f);

    for (int i = 0; i < steps; ++i) {
        target->SetLocalPosition(target->localPosition() - positionStep);
        ConfigCameraHeight(transform().localPosition().z + heightStep);
        ConfigCameraZoom(cam->orthographicSize() + zoomStep);
        // Summed here instead of read back from the pivot, so the angle can pass 180 or 360
        // without a jump.
        currentAngle += angleStep;
        ConfigCameraAngle(currentAngle);
        Focus();
        co_await engine::EndOfFrame();
    }
    // Rounding, and the fraction of scale that steps drops, can leave the zoom slightly off, so it
    // is set outright.
    ConfigCameraZoom(homeZoom);
    isGoingToHome = false;
    isChangeZoom = false;
}

void ViewCamera::Moving(glm::vec2 delta) {
    // Panning works only after a zoom: ChangeZoom sets isChangeZoom and each finished flight
    // clears it.
    if (isGoingToHome || !isChangeZoom || glm::length(delta) < kMinimumDragPixels || !cam || !target) return;
    const glm::vec3 s = cam->WorldToScreenPoint(target->position());
    const glm::vec3 p = transform().localPosition();
    // The flatter the view, the more board a vertical drag covers.
    if (std::abs(p.z) > 1.0f) delta.y *= std::abs(p.y / p.z) + 1.0f;
    // Shifts the pivot's screen point against the drag and takes it back to the world at the same
    // depth, so the board follows the finger. From 40 back and 30 up, a vertical drag of 30 pixels
    // counts as 70.
    const glm::vec3 w = cam->ScreenToWorldPoint({s.x - delta.x, s.y - delta.y, s.z});
    target->SetPosition({std::clamp(w.x, -movingRange, movingRange), std::clamp(w.y, -movingRange, movingRange), 0.0f});
}

void ViewCamera::ChangeHeight(float delta) {
    if (std::abs(delta) < kMinimumDragPixels || isGoingToHome) return;
    const float screenHeight = static_cast<float>(engine::Screen::height());
    // At distance 50 on a screen 1500 pixels high, a delta of 30 adds 3 to z: from -30 to -27,
    // lower and flatter.
    ConfigCameraHeight(distance * (delta / screenHeight * 3.0f) + transform().localPosition().z);
}

void ViewCamera::ChangeZoom(float delta) {
    if (isGoingToHome || !cam) return;
    isChangeZoom = true;
    // The delta is a pinch ratio where 1 changes nothing: 1.1 takes 0.5 off the size and so moves
    // in, 0.9 adds 0.5, and anything above 2 counts as 5.
    const float step = delta > 2.0f ? 5.0f : (delta - 1.0f) * 5.0f;
    ConfigCameraZoom(cam->orthographicSize() - step);
}

void ViewCamera::ChangeAngle(float delta) {
    if (isGoingToHome || !target) return;
    SetTotalDelta(_totalDelta + delta);
    ConfigCameraAngle(target->localEulerAngles().z - delta);
}

// Keeps the debt within half a turn, so the flight home takes the shorter way: 190 becomes -170.
// One correction is enough for values up to 540 either way.
void ViewCamera::SetTotalDelta(float value) {
    _totalDelta = value;
    if (_totalDelta > kHalfTurn) {
        _totalDelta -= kFullTurn;
    } else if (_totalDelta < -kHalfTurn) {
        _totalDelta += kFullTurn;
    }
}
