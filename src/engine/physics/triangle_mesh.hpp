#pragma once
// Triangle geometry for mesh colliders, with its bounding-volume tree built once and
// shared by every collider that uses it.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

class btTriangleIndexVertexArray;
class btBvhTriangleMeshShape;

namespace engine::physics {

class TriangleMesh {
public:
    // Copies the geometry and builds the tree. Returns nullptr (and logs why) when there are
    // no triangles, the index count is not a multiple of three, or an index is out of range.
    static std::shared_ptr<const TriangleMesh> Create(std::span<const glm::vec3> positions,
                                                      std::span<const std::uint32_t> indices);
    ~TriangleMesh();

    TriangleMesh(const TriangleMesh&) = delete;
    TriangleMesh& operator=(const TriangleMesh&) = delete;

    int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }
    // The unscaled Bullet shape; scaled instances wrap it.
    btBvhTriangleMeshShape& BulletShape() const { return *shape_; }

private:
    TriangleMesh(std::span<const glm::vec3> positions, std::span<const std::uint32_t> indices);

    std::vector<float> vertices_;  // x, y, z per vertex, as Bullet reads them
    std::vector<int> indices_;
    std::unique_ptr<btTriangleIndexVertexArray> arrays_;
    std::unique_ptr<btBvhTriangleMeshShape> shape_;
};

}  // namespace engine::physics
