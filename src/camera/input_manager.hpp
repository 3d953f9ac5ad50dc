#pragma once
// The match's picker: a forgiving pick at a screen point that casts growing spheres along the
// camera's ray and tells the first object hit "OnUserClickScreen".
#include <glm/vec2.hpp>

#include "engine/core/component.hpp"
#include "engine/render/camera.hpp"

namespace engine {
class Camera;
}

class InputManager : public engine::Component {
public:
    void TouchedScreen(glm::vec2 touchedScreenPosition);

    engine::Camera* cam = nullptr;
    engine::render::Ray touchedRay;
};
