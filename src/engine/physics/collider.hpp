#pragma once
// One pickable volume in a PhysicsWorld. The world creates colliders; the owner keeps the
// returned pointer, moves the collider with SetPose and destroys it to take it out.
#include <memory>

#include "engine/physics/collider_shape.hpp"

class btCollisionObject;
class btCollisionShape;

namespace engine::physics {

class PhysicsWorld;

class Collider {
public:
    ~Collider();
    Collider(const Collider&) = delete;
    Collider& operator=(const Collider&) = delete;

    void SetShape(ColliderShape shape);
    const ColliderShape& Shape() const { return shape_; }

    void SetPose(const Pose& pose);
    const Pose& WorldPose() const { return pose_; }

    // A disabled collider stays out of the world: casts pass through it.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return enabled_; }

    // The owner's opaque handle, given back with every hit.
    void* User() const { return user_; }

private:
    friend class PhysicsWorld;
    Collider(PhysicsWorld& world, ColliderShape shape, const Pose& pose, void* user);

    // Builds the Bullet shape for the current shape and scale; none when it has no volume.
    void RebuildShape();
    // Places the Bullet object at the current pose (its shape's centre offset included).
    void UpdateTransform();
    // In the world exactly while enabled and with a volume.
    void UpdateMembership();
    void LeaveWorld();

    PhysicsWorld* world_;
    ColliderShape shape_;
    Pose pose_;
    void* user_;
    bool enabled_ = true;
    bool inWorld_ = false;
    glm::vec3 localOffset_{0.0f};  // shape centre in the owner's scaled local space
    std::unique_ptr<btCollisionShape> bulletShape_;
    std::unique_ptr<btCollisionObject> object_;
};

}  // namespace engine::physics
