#pragma once
// Small behaviours of the renderer demo scene: a ball hopping to and fro over another with its
// trail, picking a ball with the mouse to lift or drop it, and a report of where the scene's
// landmarks fall on the screen (for checks of its pictures).
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class Camera;
}

namespace content::demo {

// Flies its object from `from` over `bridge` (raised to the jump's apex) to `to` and back,
// resting a moment at each end. Positions are local to the object's parent.
class Hopper : public engine::Component {
public:
    Hopper(glm::vec3 from, glm::vec3 bridge, glm::vec3 to) : from_(from), bridge_(bridge), to_(to) {}
    void Update() override;

    float flightSeconds = 0.7f;
    float restSeconds = 0.35f;
    float apex = -1.8f;

private:
    glm::vec3 from_, bridge_, to_;
};

// A click on a ball lifts it (its object goes onto "BallSelectedLayer") or drops it again.
class BallPicker : public engine::Component {
public:
    void Update() override;
    // Casts from the main camera through a screen point (pixels from the bottom-left) and
    // toggles the ball hit; returns the object hit, or nullptr.
    engine::GameObject* PickAt(glm::vec2 screen);
};

// Logs one line per landmark, "demo-probe <name> <x> <y>" with pixels from the top-left, each
// time the screen's size changes (and once at the start). A landmark with an extent also logs
// "demo-probe-box <name> <left> <top> <right> <bottom>".
class ProbeReport : public engine::Component {
public:
    struct Landmark {
        std::string name;
        engine::ObjectRef object;  // its world position is projected
        glm::vec2 halfSize{0.0f};  // world units along the camera's right and up
    };
    ProbeReport(engine::Camera* camera, std::vector<Landmark> landmarks)
        : camera_(camera), landmarks_(std::move(landmarks)) {}
    void LateUpdate() override;

private:
    engine::Camera* camera_;
    std::vector<Landmark> landmarks_;
    int width_ = 0, height_ = 0;
};

}  // namespace content::demo
