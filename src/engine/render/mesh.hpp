#pragma once
// A mesh: geometry in memory that a renderer uploads when first drawn and again
// after each change. Needs no GL context itself. The arrays move to the GPU when uploaded,
// so the geometry is held once rather than twice; its bounds and index count stay, and Set
// gives it new arrays (trails and text change theirs). A mesh never drawn (headless runs)
// keeps them.
#include <cstddef>
#include <cstdint>
#include <utility>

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
    explicit Mesh(MeshData data) : data_(std::move(data)), indexCount_(data_.indices.size()) {}
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Replaces the geometry (trails and text change theirs every frame).
    void Set(MeshData data) {
        data_ = std::move(data);
        indexCount_ = data_.indices.size();
        version_ = NewContentVersion();
    }
    // The geometry; empty once uploaded.
    const MeshData& Data() const { return data_; }
    // Three per triangle, uploaded or not.
    std::size_t IndexCount() const { return indexCount_; }
    bool Empty() const { return indexCount_ == 0; }
    std::uint64_t Version() const { return version_; }
    // The smallest box holding every vertex, in the mesh's own space (made when first asked
    // for after a change).
    const Box& Bounds() const;

private:
    friend class Renderer;
    // Hands the arrays to the renderer uploading them; the bounds are made first, so they stay.
    MeshData TakeArrays() const {
        Bounds();
        return std::exchange(data_, {});
    }

    mutable MeshData data_;  // taken by the renderer when uploaded
    std::size_t indexCount_ = 0;
    std::uint64_t version_ = NewContentVersion();
    mutable Box bounds_;
    mutable std::uint64_t boundsVersion_ = 0;
    mutable GpuHandle gpu_;
};

}  // namespace engine::render
