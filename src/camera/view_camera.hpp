#pragma once
// The match camera: it hangs on a pivot above the board's centre and looks at it. Turning the
// pivot about the board's normal turns the view, moving it pans, the camera's height along the
// normal sets how steeply it looks down, and its orthographic size is the zoom. It has a home
// view facing the first human seat's corner, flies there at the start of a match in the full
// 3D view, and answers the touch layer's gestures.
#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.hpp"
#include "engine/core/coroutine.hpp"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
struct TouchState;

class ViewCamera : public engine::Component {
public:
    ViewCamera();
    void Awake() override;
    // Fits the zooms again when the screen changes shape (a phone turned, a window resized).
    void Update() override;

    // The pivot's home angle for each seat colour, in degrees.
    static constexpr std::array<float, 6> seatAngles{0.0f, -60.0f, -120.0f, 180.0f, 120.0f, 60.0f};

    void Focus();
    void ConfigCameraHeight(float height);
    void ConfigCameraZoom(float zoom);
    void ConfigCameraAngle(float angle);
    void InitialView(int number);
    void InitialMove();
    void GoToHomeViewPoint();
    // Flies home unless a flight is under way, whatever the touch layer's state.
    void FlyHome();
    // The 3D-view switch changed: off flies the camera home and stops the gestures (taps still
    // pick), on gives the gestures back.
    void UseFull3DView(bool on);

    // Gesture handlers of the touch layer.
    void Moving(glm::vec2 delta);
    void ChangeHeight(float delta);
    void ChangeZoom(float delta);
    void ChangeAngle(float delta);

    float totalDelta() const { return _totalDelta; }
    void SetTotalDelta(float value);

    // Scene values.
    engine::Transform* target = nullptr;
    // The touch layer's switches: the home view waits for open touch, the 3D-view switch
    // sets the flat view, and the opening flight opens touch when it ends.
    TouchState* screenTouch = nullptr;
    float HomeOrthographicSize = 11.5f;
    float MaxOrthographicSize = 13.5f;
    float minZoom = 5.0f;
    float movingRange = 10.0f;
    float homeSpeed = 2.0f;

    // Captured when created.
    glm::vec3 targetHomePosition{0.0f};
    float homeheight = 0.0f;
    float homeZoom = 0.0f;
    float homeAngle = 0.0f;
    float maxZoom = 0.0f;
    float distance = 0.0f;
    engine::Camera* cam = nullptr;

    bool isGoingToHome = false;
    bool isChangeZoom = false;

private:
    // The home and largest zooms for the camera's shape, from the scene's values each time, so
    // that a screen turned sideways and back comes back to the same view. A screen wider than
    // tall fits the board's height, so none of it is cut.
    void FitZooms();
    float fittedAspect_ = 0.0f;

    engine::Task StartInitialMove();
    engine::Task GotoHome();

    float _totalDelta = 0.0f;
};
