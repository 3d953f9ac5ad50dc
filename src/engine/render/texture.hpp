#pragma once
// A texture: pixels in memory that a renderer uploads when first drawn. Needs no
// GL context itself. The pixels move to the GPU when uploaded, so a picture is held
// once rather than twice; a texture never drawn (headless runs) keeps them.
// Texture coordinate v = 0 is the bottom row of the picture.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gpu_handle.hpp"
#include "engine/render/image.hpp"

namespace engine::render {

enum class TextureFormat { Rgba8, R8 };

struct Sampling {
    bool smooth = true;   // linear filtering (false: nearest)
    bool mipmaps = true;
    bool repeat = false;  // wrap around (false: clamp to the edge)
};

class Texture {
public:
    explicit Texture(const Image& image, Sampling sampling = {});
    // One channel per pixel, rows from the top (distance fields, masks).
    Texture(int width, int height, std::vector<std::uint8_t> channel, Sampling sampling = {});
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Logs and returns nullptr when the file cannot be read.
    static std::shared_ptr<Texture> FromPngFile(const std::string& path, Sampling sampling = {});

    void SetImage(const Image& image);

    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureFormat Format() const { return format_; }
    const Sampling& SamplingMode() const { return sampling_; }
    // Rows from the top, 4 or 1 bytes per pixel by format; empty once uploaded.
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    std::uint64_t Version() const { return version_; }

private:
    friend class Renderer;
    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::Rgba8;
    Sampling sampling_;
    mutable std::vector<std::uint8_t> pixels_;  // taken by the renderer when uploaded
    std::uint64_t version_ = NewContentVersion();
    mutable GpuHandle gpu_;
};

}  // namespace engine::render
