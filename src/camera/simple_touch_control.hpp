#pragma once
// The main menu's picker: a mouse press or the start of a touch casts growing spheres along
// the camera's ray and tells the first object hit "OnTouchObject".
#include <glm/vec3.hpp>

#include "engine/core/component.hpp"
#include "engine/render/camera.hpp"

namespace engine {
class Camera;
}

class SimpleTouchControl : public engine::Component {
public:
    void Update() override;

    // Scene values.
    bool isTouchEnable = true;
    engine::Camera* cam = nullptr;

    glm::vec3 touchedPostion{0.0f};
    bool isTouched = false;
    engine::render::Ray touchedRay;
};
