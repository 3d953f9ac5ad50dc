#pragma once
// The forgiving pick both pickers share: spheres of growing radius cast along a ray until one
// touches a collider, so a tap slightly beside a small object still finds it.
#include "engine/render/camera.hpp"

namespace engine {
class GameObject;
}

// Casts spheres of radius 0.01, 0.11, ... 0.91 along `ray` for up to `maxDistance`; returns
// the object of the first collider hit, or none.
engine::GameObject* PickAlong(const engine::render::Ray& ray, float maxDistance);
