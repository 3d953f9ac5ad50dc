/*
 * Ties scene components to the physics world. Awake creates a switched-off collider and registers
 * the component, OnEnable and OnDisable switch it, and OnDestroy takes it out. SphereCast copies
 * the current transforms into the enabled colliders before casting, so moving an object needs no
 * notice to the physics side.
 */
#include "engine/physics/colliders.hpp"

#include <algorithm>

namespace engine {

PhysicsSystem& PhysicsSystem::Get() {
    Engine& e = Engine::Get();
    if (auto* s = e.GetSystem<PhysicsSystem>()) return *s;
    return *e.AddSystem(std::make_unique<PhysicsSystem>());
}

void PhysicsSystem::Unregister(ColliderComponent* c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
}

std::optional<RaycastHit> PhysicsSystem::SphereCast(glm::vec3 origin, glm::vec3 direction, float radius,
                                                    float maxDistance) {
    for (ColliderComponent* c : colliders_) {
        if (c->isCollidable()) c->SyncPose();
    }
    const auto hit = world_.SphereCast(origin, direction, radius, maxDistance);
    if (!hit) return std::nullopt;
    // The user pointer is the `this` that Awake passed to AddCollider.
    auto* component = static_cast<ColliderComponent*>(hit->user);
    return RaycastHit{component, &component->gameObject(), hit->distance, hit->point};
}

namespace {
physics::Pose PoseOf(const Transform& t) { return {t.position(), t.rotation(), t.lossyScale()}; }
}  // namespace

void ColliderComponent::Awake() {
    PhysicsSystem& system = PhysicsSystem::Get();
    collider_ = system.world().AddCollider(shape_, PoseOf(transform()), this);
    // A new collider starts enabled, so it is switched off until OnEnable.
    collider_->SetEnabled(false);
    system.Register(this);
}

void ColliderComponent::OnEnable() {
    // Casts skip disabled colliders when syncing, so the pose may be out of date by now.
    SyncPose();
    collider_->SetEnabled(true);
}

void ColliderComponent::OnDisable() { collider_->SetEnabled(false); }

void ColliderComponent::OnDestroy() {
    if (Engine::Exists()) {
        // Looks the system up directly, since PhysicsSystem::Get would create one just to
        // unregister from it.
        if (auto* system = Engine::Get().GetSystem<PhysicsSystem>()) system->Unregister(this);
    }
    collider_.reset();
}

void ColliderComponent::SyncPose() { collider_->SetPose(PoseOf(transform())); }

void ColliderComponent::ChangeShape(physics::ColliderShape shape) {
    shape_ = std::move(shape);
    collider_->SetShape(shape_);
}

}  // namespace engine
