#pragma once
// A measuring aid on a camera: its horizontal field of view and orthographic half-width,
// refreshed every frame for whoever inspects them.
#include "engine/core/component.hpp"

class FindCameraRatio : public engine::Component {
public:
    void Update() override;

    float hFieldOfView = 0.0f;       // degrees
    float hOrthographicSize = 0.0f;  // world units
};
