#include "engine/physics/physics_world.hpp"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/physics/bullet_math.hpp"

namespace engine::physics {
namespace {

// A cast of radius 0 is a ray; Bullet needs a sphere with some size.
constexpr float kSmallestCastRadius = 1e-4f;

btTransform Placed(glm::vec3 position) {
    btTransform transform = btTransform::getIdentity();
    transform.setOrigin(ToBullet(position));
    return transform;
}

Collider* OwnerOf(const btCollisionObject* object) {
    return static_cast<Collider*>(object->getUserPointer());
}

// Keeps the most deeply overlapping collider touched by a probe object.
struct DeepestOverlap : btCollisionWorld::ContactResultCallback {
    explicit DeepestOverlap(const btCollisionObject* probe) : probe(probe) {}

    btScalar addSingleResult(btManifoldPoint& contact, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        float depth = contact.getDistance();
        if (depth > 0.0f || (hit && depth >= deepest)) return 0;
        bool otherIsA = a->getCollisionObject() != probe;
        const btCollisionObject* other =
            otherIsA ? a->getCollisionObject() : b->getCollisionObject();
        deepest = depth;
        hit = SphereCastHit{};
        hit->collider = OwnerOf(other);
        hit->user = hit->collider->User();
        hit->distance = 0.0f;
        hit->point =
            ToGlm(otherIsA ? contact.getPositionWorldOnA() : contact.getPositionWorldOnB());
        return 0;
    }

    const btCollisionObject* probe;
    float deepest = 0.0f;
    std::optional<SphereCastHit> hit;
};

// Bullet's pools of contact manifolds and collision algorithms, sized by default (4096 each,
// some 4 MiB) for a simulation of thousands of touching bodies. This world only answers casts:
// a cast tests its probe against one collider at a time and frees what it used before the
// next, so a few entries are ever taken at once. Should more be needed, Bullet takes them from
// the heap instead.
btDefaultCollisionConstructionInfo CastPools() {
    constexpr int kPoolEntries = 64;
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kPoolEntries;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPoolEntries;
    return info;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(CastPools())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      world_(std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(),
                                                configuration_.get())) {}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* collider : colliders_) {
        collider->LeaveWorld();
        collider->world_ = nullptr;
    }
}

std::unique_ptr<Collider> PhysicsWorld::AddCollider(ColliderShape shape, const Pose& pose,
                                                    void* user) {
    auto collider = std::unique_ptr<Collider>(new Collider(*this, std::move(shape), pose, user));
    colliders_.insert(collider.get());
    return collider;
}

std::optional<SphereCastHit> PhysicsWorld::SphereCast(glm::vec3 origin, glm::vec3 direction,
                                                      float radius, float maxDistance) const {
    float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
    btSphereShape sphere(std::max(radius, kSmallestCastRadius));
    if (auto hit = OverlapAt(sphere, origin)) return hit;
    return Sweep(sphere, origin, origin + direction * (maxDistance / length), maxDistance);
}

std::optional<SphereCastHit> PhysicsWorld::OverlapAt(const btConvexShape& sphere,
                                                     glm::vec3 origin) const {
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&sphere));
    probe.setWorldTransform(Placed(origin));
    DeepestOverlap overlap(&probe);
    world_->contactTest(&probe, overlap);
    return overlap.hit;
}

std::optional<SphereCastHit> PhysicsWorld::Sweep(const btConvexShape& sphere, glm::vec3 origin,
                                                 glm::vec3 end, float maxDistance) const {
    btVector3 from = ToBullet(origin);
    btVector3 to = ToBullet(end);
    btCollisionWorld::ClosestConvexResultCallback closest(from, to);
    world_->convexSweepTest(&sphere, Placed(origin), Placed(end), closest);
    if (!closest.hasHit()) return std::nullopt;
    SphereCastHit hit;
    hit.collider = OwnerOf(closest.m_hitCollisionObject);
    hit.user = hit.collider->User();
    hit.distance = closest.m_closestHitFraction * maxDistance;
    hit.point = ToGlm(closest.m_hitPointWorld);
    return hit;
}

void PhysicsWorld::Insert(Collider& collider) {
    world_->addCollisionObject(collider.object_.get());
}

void PhysicsWorld::Remove(Collider& collider) {
    world_->removeCollisionObject(collider.object_.get());
}

void PhysicsWorld::Forget(Collider& collider) { colliders_.erase(&collider); }

void PhysicsWorld::Refresh(Collider& collider) { world_->updateSingleAabb(collider.object_.get()); }

}  // namespace engine::physics
