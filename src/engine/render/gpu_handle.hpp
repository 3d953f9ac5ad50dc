#pragma once
// GL object names that a renderer made for a mesh, texture or render target.
// Those resources live without GL (headless runs build them too); a renderer
// uploads them when first drawn. When a resource dies its names go back to the
// renderer's release list, which deletes them at its next frame with its own
// context current, so no destructor ever calls GL.
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace engine::render {

struct GpuNames {
    unsigned int vertexArray = 0;
    std::array<unsigned int, 2> buffers{};
    std::array<unsigned int, 2> textures{};
    std::array<unsigned int, 2> framebuffers{};
    std::array<unsigned int, 3> renderbuffers{};
};

// A number no content of any mesh or texture had before: each change of one takes a new one,
// so a renderer (or a frame's signature) can tell content apart by number alone.
std::uint64_t NewContentVersion();

class GpuReleaseList {
public:
    void Add(const GpuNames& names) { pending_.push_back(names); }
    std::vector<GpuNames> Take() { return std::exchange(pending_, {}); }

private:
    std::vector<GpuNames> pending_;
};

class GpuHandle {
public:
    GpuHandle() = default;
    ~GpuHandle() { Release(); }
    GpuHandle(const GpuHandle&) = delete;
    GpuHandle& operator=(const GpuHandle&) = delete;

    // True when these names belong to the renderer owning `list` (a handle made
    // by a renderer that is gone holds nothing usable).
    bool OwnedBy(const std::shared_ptr<GpuReleaseList>& list) const {
        return list && !owner_.expired() && owner_.lock() == list;
    }
    void Adopt(const std::shared_ptr<GpuReleaseList>& list) {
        Release();
        owner_ = list;
    }
    // Hands the names to their renderer for deletion and forgets them.
    void Release() {
        if (auto list = owner_.lock()) list->Add(names);
        owner_.reset();
        names = {};
        version = 0;
    }

    GpuNames names;
    std::uint64_t version = 0;  // the resource's content version last uploaded
    int count = 0;              // indices of a mesh
    glm::ivec2 size{0};         // pixels of a render target

private:
    std::weak_ptr<GpuReleaseList> owner_;
};

}  // namespace engine::render
