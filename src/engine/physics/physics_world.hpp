#pragma once
// A collision-only world (no dynamics) that answers sphere casts against its colliders.
#include <memory>
#include <optional>
#include <unordered_set>

#include <glm/vec3.hpp>

#include "engine/physics/collider.hpp"

class btCollisionWorld;
class btCollisionObject;
class btConvexShape;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;

namespace engine::physics {

struct SphereCastHit {
    Collider* collider = nullptr;
    void* user = nullptr;   // the collider's User()
    float distance = 0.0f;  // how far the sphere's centre travelled before touching; 0 when
                            // the sphere already overlapped the collider at the origin
    glm::vec3 point{0.0f};  // the contact point on the collider's surface
};

class PhysicsWorld {
public:
    PhysicsWorld();
    // Colliders that outlive the world are detached: they may still be changed and
    // destroyed, and are never hit.
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    std::unique_ptr<Collider> AddCollider(ColliderShape shape, const Pose& pose, void* user);

    // Sweeps a sphere of `radius` from `origin` along `direction` (any length but zero) for up
    // to `maxDistance` and returns the first enabled collider it touches. A collider that the
    // sphere already overlaps at the origin counts as hit at distance 0 (the deepest one wins).
    std::optional<SphereCastHit> SphereCast(glm::vec3 origin, glm::vec3 direction, float radius,
                                            float maxDistance) const;

private:
    friend class Collider;
    void Insert(Collider& collider);
    void Remove(Collider& collider);
    void Forget(Collider& collider);
    void Refresh(Collider& collider);

    std::optional<SphereCastHit> OverlapAt(const btConvexShape& sphere, glm::vec3 origin) const;
    std::optional<SphereCastHit> Sweep(const btConvexShape& sphere, glm::vec3 origin, glm::vec3 end,
                                       float maxDistance) const;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btCollisionWorld> world_;
    std::unordered_set<Collider*> colliders_;
};

}  // namespace engine::physics
