#pragma once
// A mesh: geometry in memory that a renderer uploads when first drawn and again
// after each change. Needs no GL context itself.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/render/gpu_handle.hpp"
#include "engine/render/mesh_data.hpp"

namespace engine::render {

// The corners of a box along the axes.
struct Box {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(MeshData data) : data_(std::move(data)) {}
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Replaces the geometry (trails and text change theirs every frame).
    void Set(MeshData data) {
        data_ = std::move(data);
        version_ = NewContentVersion();
    }
    const MeshData& Data() const { return data_; }
    bool Empty() const { return data_.Empty(); }
    std::uint64_t Version() const { return version_; }
    // The smallest box holding every vertex, in the mesh's own space (made when first asked
    // for after a change).
    const Box& Bounds() const;

private:
    friend class Renderer;
    MeshData data_;
    std::uint64_t version_ = NewContentVersion();
    mutable Box bounds_;
    mutable std::uint64_t boundsVersion_ = 0;
    mutable GpuHandle gpu_;
};

}  // namespace engine::render
