#pragma once
// Colliders as components of scene objects, and the system that keeps them in one collision
// world and answers sphere casts. A collider takes part while its component is enabled and its
// object active; casts see it where its object stands at the moment of the cast.
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

class ColliderComponent;

struct RaycastHit {
    ColliderComponent* collider = nullptr;
    GameObject* object = nullptr;
    float distance = 0.0f;
    glm::vec3 point{0.0f};
};

class PhysicsSystem : public EngineSystem {
public:
    static PhysicsSystem& Get();  // the current engine's, made on first use

    // The first enabled collider that a sphere of `radius` touches moving from `origin` along
    // `direction` for up to `maxDistance`.
    std::optional<RaycastHit> SphereCast(glm::vec3 origin, glm::vec3 direction, float radius, float maxDistance);

    physics::PhysicsWorld& world() { return world_; }

private:
    friend class ColliderComponent;
    void Register(ColliderComponent* c) { colliders_.push_back(c); }
    void Unregister(ColliderComponent* c);

    physics::PhysicsWorld world_;
    std::vector<ColliderComponent*> colliders_;
};

class ColliderComponent : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Places the collider where its object stands now.
    void SyncPose();
    bool isCollidable() const { return collider_ && collider_->IsEnabled(); }

protected:
    explicit ColliderComponent(physics::ColliderShape shape) : shape_(std::move(shape)) {}
    void ChangeShape(physics::ColliderShape shape);

private:
    physics::ColliderShape shape_;
    std::unique_ptr<physics::Collider> collider_;
};

class SphereCollider : public ColliderComponent {
public:
    explicit SphereCollider(float radius = 0.5f, glm::vec3 center = glm::vec3(0.0f))
        : ColliderComponent(physics::SphereShape{radius, center}), radius_(radius) {}
    float radius() const { return radius_; }

private:
    float radius_;
};

class BoxCollider : public ColliderComponent {
public:
    explicit BoxCollider(glm::vec3 size = glm::vec3(1.0f), glm::vec3 center = glm::vec3(0.0f))
        : ColliderComponent(physics::BoxShape{size * 0.5f, center}) {}
};

class MeshCollider : public ColliderComponent {
public:
    explicit MeshCollider(std::shared_ptr<const physics::TriangleMesh> mesh)
        : ColliderComponent(physics::MeshShape{std::move(mesh)}) {}
};

}  // namespace engine
