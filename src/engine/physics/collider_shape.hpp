#pragma once
// What a collider is made of, and where it sits: shape descriptions in the owner's local
// space and the owner's world pose (position, rotation, scale).
#include <memory>
#include <variant>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/triangle_mesh.hpp"

namespace engine::physics {

// A ball around a point; the radius grows with the largest component of the owner's scale.
struct SphereShape {
    float radius = 0.5f;
    glm::vec3 center{0.0f};
};

// An axis-aligned box in the owner's local space; it scales per axis with the owner.
struct BoxShape {
    glm::vec3 halfExtents{0.5f};
    glm::vec3 center{0.0f};
};

// A static triangle mesh in the owner's local space, scaled per axis with the owner.
// Many colliders may share one mesh.
struct MeshShape {
    std::shared_ptr<const TriangleMesh> mesh;
};

using ColliderShape = std::variant<SphereShape, BoxShape, MeshShape>;

// The owner's world placement.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

}  // namespace engine::physics
