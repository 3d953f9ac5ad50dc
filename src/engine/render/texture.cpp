/*
 * Holds a texture's pixels, taken from an image, a ready channel or a painter that runs later. The
 * painter waits in make_ until Pixels or TakePixels first needs bytes; MakePending then runs it
 * and fills pixels_. Size and format are set before that, so reading them paints nothing. SetImage
 * replaces picture, size and format together and renews the version.
 */
#include "engine/render/texture.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/log.hpp"

namespace engine::render {

Texture::Texture(const Image& image, Sampling sampling) : sampling_(sampling) { SetImage(image); }

Texture::Texture(int width, int height, std::vector<std::uint8_t> channel, Sampling sampling)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      format_(TextureFormat::R8),
      sampling_(sampling),
      pixels_(std::move(channel)) {
    // Fits the buffer to the clamped size: a short channel is padded with zeros, a long one cut.
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
}

Texture::Texture(int width, int height, std::function<Image()> make, Sampling sampling)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), sampling_(sampling), make_(std::move(make)) {}

const std::vector<std::uint8_t>& Texture::Pixels() const {
    MakePending();
    return pixels_;
}

std::vector<std::uint8_t> Texture::TakePixels() const {
    MakePending();
    // Leaves the buffer empty, so a second call returns nothing until SetImage fills it again.
    return std::exchange(pixels_, {});
}

// A picture of another size than promised would not fit what was laid out for it: it is
// left transparent, and said.
void Texture::MakePending() const {
    if (!make_) return;
    // The painter leaves make_ before it runs, so it runs at most once even if it throws.
    const Image image = std::exchange(make_, nullptr)();
    if (image.Width() != width_ || image.Height() != height_) {
        Log::Warning(Log::Format("texture: a picture made when first needed came out ", image.Width(), "x",
                                 image.Height(), " instead of ", width_, "x", height_));
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
        return;
    }
    pixels_.assign(image.Bytes(), image.Bytes() + static_cast<std::size_t>(width_) * height_ * 4);
}

std::shared_ptr<Texture> Texture::FromPngFile(const std::string& path, Sampling sampling) {
    auto image = LoadPng(path);
    if (!image) return nullptr;
    return std::make_shared<Texture>(*image, sampling);
}

void Texture::SetImage(const Image& image) {
    // A painter still waiting must go, or it would later overwrite these pixels.
    make_ = nullptr;
    width_ = image.Width();
    height_ = image.Height();
    format_ = TextureFormat::Rgba8;
    pixels_.assign(image.Bytes(), image.Bytes() + static_cast<std::size_t>(width_) * height_ * 4);
    version_ = NewContentVersion();
}

}  // namespace engine::render
