#pragma once
// A camera on a scene object: it looks along the object's +z with its +y up and draws the
// layers of its culling mask. Screen points are pixels from the bottom-left corner.
#include "engine/core/component.hpp"
#include "engine/render/camera.hpp"

namespace engine {

class Camera : public Component {
public:
    Camera();
    void OnEnable() override;
    void OnDisable() override;

    // The settings: projection, field of view, orthographic size, clear, culling mask, depth,
    // viewport and target. Its world matrix is taken from the object when drawn.
    render::Camera settings;
    // The main camera of the scene is the enabled one marked so (the first if several).
    bool isMain = false;
    static Camera* main();

    float orthographicSize() const { return settings.orthographicSize; }
    void SetOrthographicSize(float size) { settings.orthographicSize = size; }
    float fieldOfView() const { return settings.fieldOfView; }
    void SetFieldOfView(float degrees) { settings.fieldOfView = degrees; }
    // Width over height of what the camera draws.
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    render::Camera Snapshot() const;
    render::CameraView View() const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const { return View().WorldToScreenPoint(world); }
    // Where a ball of `radius` around `world` is drawn: its middle on the screen (z its depth,
    // not above 0 behind the camera) and its radius in pixels, across the camera's view.
    struct ScreenCircle {
        glm::vec3 centre;
        float radius;
    };
    ScreenCircle WorldToScreenCircle(const glm::vec3& world, float radius) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const { return View().ScreenToWorldPoint(screen); }
    render::Ray ScreenPointToRay(glm::vec2 screen) const { return View().ScreenPointToRay(screen); }

    // Renders now into its target (captures); false when nothing can be drawn.
    bool Render() const;

private:
    glm::ivec2 TargetSize() const;
};

}  // namespace engine
