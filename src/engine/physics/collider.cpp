/*
 * Turns a shape description and a pose into a Bullet collision object and decides when that object
 * is in the world. Changes of shape or scale follow a fixed order: leave the world, rebuild the
 * shape, place the object, then rejoin if enabled and solid. A change of position or rotation
 * alone just moves the object and refreshes its bounds.
 */
#include "engine/physics/collider.hpp"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletCollisionCommon.h>

#include "engine/physics/bullet_math.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine::physics {
namespace {

// Bullet rounds box corners by this margin; it must stay well inside thin boxes.
constexpr float kBoxMargin = 0.04f;

// Negative scales pass, as mirroring keeps the volume; one zero axis flattens the shape and rules
// it out, meshes included.
bool HasVolume(const glm::vec3& scale) {
    return scale.x != 0.0f && scale.y != 0.0f && scale.z != 0.0f;
}

// Visitor over the shape variants. It returns the Bullet shape, or null when there is none, and
// writes the scaled centre through `offset` into the collider's localOffset_.
struct ShapeBuilder {
    glm::vec3 scale;
    glm::vec3& offset;

    std::unique_ptr<btCollisionShape> operator()(const SphereShape& s) const {
        glm::vec3 a = glm::abs(scale);
        // A radius of 0.5 under scale (1, -3, 2) becomes 1.5. The centre keeps the sign, so
        // mirroring moves it to the other side.
        float radius = s.radius * std::max({a.x, a.y, a.z});
        offset = s.center * scale;
        // Written as a negation so that NaN is refused too.
        if (!(radius > 0.0f)) return nullptr;
        return std::make_unique<btSphereShape>(radius);
    }

    std::unique_ptr<btCollisionShape> operator()(const BoxShape& b) const {
        glm::vec3 half = b.halfExtents * glm::abs(scale);
        offset = b.center * scale;
        float smallest = std::min({half.x, half.y, half.z});
        if (!(smallest > 0.0f)) return nullptr;
        auto box = std::make_unique<btBoxShape>(ToBullet(half));
        // A smallest half extent of 0.1 gives a margin of 0.025; from 0.16 upwards the full 0.04
        // applies.
        box->setMargin(std::min(kBoxMargin, 0.25f * smallest));
        return box;
    }

    std::unique_ptr<btCollisionShape> operator()(const MeshShape& m) const {
        offset = glm::vec3(0.0f);
        if (!m.mesh) return nullptr;
        // The wrapper points at the mesh's own Bullet shape, so shape_ must keep the mesh alive
        // while it is in use.
        return std::make_unique<btScaledBvhTriangleMeshShape>(&m.mesh->BulletShape(),
                                                              ToBullet(scale));
    }
};

}  // namespace

Collider::Collider(PhysicsWorld& world, ColliderShape shape, const Pose& pose, void* user)
    : world_(&world),
      shape_(std::move(shape)),
      pose_(pose),
      user_(user),
      object_(std::make_unique<btCollisionObject>()) {
    pose_.rotation = glm::normalize(pose_.rotation);
    object_->setUserPointer(this);
    RebuildShape();
    UpdateTransform();
    UpdateMembership();
}

Collider::~Collider() {
    // Null when the world was destroyed first; its destructor clears the pointer.
    if (world_ != nullptr) {
        LeaveWorld();
        world_->Forget(*this);
    }
}

void Collider::SetShape(ColliderShape shape) {
    // Must come first: RebuildShape frees the Bullet shape that the world would otherwise still be
    // using.
    LeaveWorld();
    shape_ = std::move(shape);
    RebuildShape();
    UpdateTransform();
    UpdateMembership();
}

void Collider::SetPose(const Pose& pose) {
    // Compared before pose_ is overwritten. Only scale is built into the shape.
    bool rescaled = pose.scale != pose_.scale;
    pose_ = pose;
    pose_.rotation = glm::normalize(pose_.rotation);
    if (rescaled) {
        LeaveWorld();
        RebuildShape();
    }
    UpdateTransform();
    if (rescaled) {
        UpdateMembership();
    } else if (inWorld_) {
        world_->Refresh(*this);
    }
}

void Collider::SetEnabled(bool enabled) {
    enabled_ = enabled;
    UpdateMembership();
}

void Collider::RebuildShape() {
    bulletShape_.reset();
    if (HasVolume(pose_.scale)) {
        bulletShape_ = std::visit(ShapeBuilder{pose_.scale, localOffset_}, shape_);
    }
    object_->setCollisionShape(bulletShape_.get());
}

void Collider::UpdateTransform() {
    btTransform transform;
    transform.setRotation(ToBullet(pose_.rotation));
    // The offset is already scaled, so it only needs turning. At (10, 0, 0), turned 90 degrees
    // about y, an offset of (0, 0, 1) puts the centre at (11, 0, 0).
    transform.setOrigin(ToBullet(pose_.position + pose_.rotation * localOffset_));
    object_->setWorldTransform(transform);
}

void Collider::UpdateMembership() {
    bool wanted = world_ != nullptr && enabled_ && bulletShape_ != nullptr;
    // Prevents inserting an object twice or removing one that is not there.
    if (wanted == inWorld_) return;
    if (wanted) {
        world_->Insert(*this);
    } else {
        world_->Remove(*this);
    }
    inWorld_ = wanted;
}

void Collider::LeaveWorld() {
    if (inWorld_) {
        world_->Remove(*this);
        inWorld_ = false;
    }
}

}  // namespace engine::physics
