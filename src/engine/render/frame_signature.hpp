#pragma once
// Everything that decides the pixels of a frame, as bytes: the screen size, the light, every
// camera and every draw item with the values of its material and the content versions of its
// mesh and textures. Two frames with equal signatures draw the same picture, so a frame whose
// signature equals the last drawn one need not be drawn again.
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/draw_list.hpp"

namespace engine::render {

class FrameSignature {
public:
    // Replaces the signature with that of `list` drawn on a screen of `screenSize` pixels.
    void Record(const DrawList& list, glm::ivec2 screenSize);
    // Forgets the recorded frame: it then equals no frame.
    void Clear() {
        bytes_.clear();
        recorded_ = false;
    }
    bool operator==(const FrameSignature& other) const {
        return recorded_ && other.recorded_ && bytes_ == other.bytes_;
    }

private:
    template <typename T>
    void Put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const std::size_t at = bytes_.size();
        bytes_.resize(at + sizeof(T));
        std::memcpy(bytes_.data() + at, &value, sizeof(T));
    }
    void PutCamera(const Camera& camera);
    void PutLighting(const Lighting& lighting);
    void PutMaterial(const Material& material);
    void PutTexture(const Texture* texture);

    std::vector<std::byte> bytes_;
    bool recorded_ = false;
};

}  // namespace engine::render
