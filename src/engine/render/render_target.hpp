#pragma once
// An offscreen target a camera can draw into: colour and depth, optionally
// multisampled. The renderer makes its GL objects when first drawn into.
#include <glm/vec2.hpp>

#include "engine/render/gpu_handle.hpp"

namespace engine::render {

class RenderTarget {
public:
    RenderTarget(int width, int height, int samples = 1)
        : size_(width, height), samples_(samples < 1 ? 1 : samples) {}
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    glm::ivec2 Size() const { return size_; }
    int Samples() const { return samples_; }
    void Resize(int width, int height) { size_ = {width, height}; }

private:
    friend class Renderer;
    glm::ivec2 size_;
    int samples_;
    mutable GpuHandle gpu_;
};

}  // namespace engine::render
