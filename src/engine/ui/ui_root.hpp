#pragma once
// The screen-fitting root of an interface (on the object named "UI Root"). Its children are
// placed in UI units with (0, 0) at the centre of the screen and y up; the screen is
// `manualWidth` units across, however many pixels it has, and as many units high as its shape
// gives; a screen wider than tall is widened until it is 1400 units high, so that panels laid
// out for upright screens fit a phone turned sideways. The root draws its children with its
// own orthographic camera on the "UI" layer, above the 3D view (a higher depth, clearing only
// depth). Objects under it that are left on the default layer are moved to the "UI" layer.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.hpp"

namespace engine {
class Camera;
}

namespace engine::ui {

class UIRoot : public Component {
public:
    // The root the interface answers to: the one enabled last that is still active.
    static UIRoot* Find();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // UI units across the screen's width. Writing the field takes effect in the next update;
    // SetManualWidth takes effect at once (camera and anchors).
    int manualWidth = 1080;
    void SetManualWidth(int width);

    float uiWidth() const;
    float uiHeight() const;
    float unitsPerPixel() const;
    float pixelsPerUnit() const { return 1.0f / unitsPerPixel(); }

    // Between screen pixels (origin bottom-left) and UI units in the root's own space.
    glm::vec2 ScreenToUI(glm::vec2 screenPixel) const;
    glm::vec2 UIToScreen(glm::vec2 uiPoint) const;

    // The camera that draws the interface (a child "UI Camera" made when the root has none).
    Camera* camera() const { return camera_; }
    float cameraDepth = 10.0f;

    // Fits the camera to the screen and re-applies every anchor under the root.
    void Refresh();

private:
    void FitCamera();

    Camera* camera_ = nullptr;
    int fittedWidth_ = 0;
    int fittedScreenWidth_ = 0;
    int fittedScreenHeight_ = 0;
};

}  // namespace engine::ui
