#pragma once
// A texture: pixels in memory that a renderer uploads when first drawn. Needs no
// GL context itself. The pixels move to the GPU when uploaded, so a picture is held
// once rather than twice; a texture never drawn (headless runs) keeps them. A texture
// may also be made by a painter when first needed, so a picture that may never be shown
// costs nothing until it is.
// Texture coordinate v = 0 is the bottom row of the picture.
#include <cstdint>
#include <functional>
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
    // A width x height picture that `make` paints (or reads) when a renderer first uploads it
    // or its pixels are first asked for.
    Texture(int width, int height, std::function<Image()> make, Sampling sampling = {});
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Logs and returns nullptr when the file cannot be read.
    static std::shared_ptr<Texture> FromPngFile(const std::string& path, Sampling sampling = {});

    void SetImage(const Image& image);

    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureFormat Format() const { return format_; }
    const Sampling& SamplingMode() const { return sampling_; }
    // Rows from the top, 4 or 1 bytes per pixel by format (made now if still to be made);
    // empty once uploaded.
    const std::vector<std::uint8_t>& Pixels() const;
    // Whether the picture is still to be made.
    bool Pending() const { return static_cast<bool>(make_); }
    std::uint64_t Version() const { return version_; }

private:
    friend class Renderer;
    // Hands the pixels to the renderer uploading them, made first if still to be made.
    std::vector<std::uint8_t> TakePixels() const;
    void MakePending() const;

    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::Rgba8;
    Sampling sampling_;
    mutable std::vector<std::uint8_t> pixels_;  // taken by the renderer when uploaded
    mutable std::function<Image()> make_;       // the painter of a picture still to be made
    std::uint64_t version_ = NewContentVersion();
    mutable GpuHandle gpu_;
};

}  // namespace engine::render
