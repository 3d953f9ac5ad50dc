/*
 * Turns caller-supplied positions and indices into a Bullet shape that owns its geometry. Create
 * checks the indices first, then the private constructor copies both arrays and builds the Bullet
 * objects over the copies.
 */
#include "engine/physics/triangle_mesh.hpp"

#include <btBulletCollisionCommon.h>

#include "engine/core/log.hpp"

static_assert(sizeof(btScalar) == sizeof(float), "vertices are handed to Bullet as floats");

namespace engine::physics {

std::shared_ptr<const TriangleMesh> TriangleMesh::Create(std::span<const glm::vec3> positions,
                                                         std::span<const std::uint32_t> indices) {
    // Zero passes the remainder test, so emptiness needs its own check.
    if (indices.empty() || indices.size() % 3 != 0) {
        Log::Error(
            Log::Format("TriangleMesh: ", indices.size(), " indices do not make whole triangles"));
        return nullptr;
    }
    for (std::uint32_t index : indices) {
        if (index >= positions.size()) {
            Log::Error(Log::Format("TriangleMesh: index ", index, " is beyond the ",
                                   positions.size(), " vertices"));
            return nullptr;
        }
    }
    return std::shared_ptr<const TriangleMesh>(new TriangleMesh(positions, indices));
}

TriangleMesh::TriangleMesh(std::span<const glm::vec3> positions,
                           std::span<const std::uint32_t> indices) {
    vertices_.reserve(positions.size() * 3);
    for (const glm::vec3& p : positions) {
        vertices_.insert(vertices_.end(), {p.x, p.y, p.z});
    }
    indices_.assign(indices.begin(), indices.end());
    // Bullet keeps these pointers instead of copying, so both vectors must be full by now and
    // never reallocate afterwards. The strides are in bytes.
    arrays_ = std::make_unique<btTriangleIndexVertexArray>(
        TriangleCount(), indices_.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(positions.size()), vertices_.data(), static_cast<int>(3 * sizeof(float)));
    shape_ = std::make_unique<btBvhTriangleMeshShape>(arrays_.get(), true);
}

// Defaulted here because the unique_ptr members need the complete Bullet types to delete them.
TriangleMesh::~TriangleMesh() = default;

}  // namespace engine::physics
