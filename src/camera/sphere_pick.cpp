/*
 * Tries thin spheres before thick ones, so an object right on the ray wins over a nearer one that
 * only a wider sphere would touch.
 */
#include "camera/sphere_pick.hpp"

#include "engine/physics/colliders.hpp"

namespace {
constexpr float kFirstRadius = 0.01f;
constexpr float kRadiusGrowth = 0.1f;
constexpr float kRadiusLimit = 1.0f;
}  // namespace

engine::GameObject* PickAlong(const engine::render::Ray& ray, float maxDistance) {
    auto& physics = engine::PhysicsSystem::Get();
    for (float radius = kFirstRadius; radius < kRadiusLimit; radius += kRadiusGrowth) {
        if (const auto hit = physics.SphereCast(ray.origin, ray.direction, radius, maxDistance)) return hit->object;
    }
    return nullptr;
}
