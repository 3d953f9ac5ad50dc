#pragma once
// Whether the interface (a button, a panel) has taken a tap at a screen point; such a tap
// belongs to the interface and must not also pick in the 3D scene.
#include <glm/vec2.hpp>

bool TakenByInterface(glm::vec2 screenPixel);
