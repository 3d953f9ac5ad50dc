#include "engine/render/texture.hpp"

#include <algorithm>

namespace engine::render {

Texture::Texture(const Image& image, Sampling sampling) : sampling_(sampling) { SetImage(image); }

Texture::Texture(int width, int height, std::vector<std::uint8_t> channel, Sampling sampling)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      format_(TextureFormat::R8),
      sampling_(sampling),
      pixels_(std::move(channel)) {
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
}

std::shared_ptr<Texture> Texture::FromPngFile(const std::string& path, Sampling sampling) {
    auto image = LoadPng(path);
    if (!image) return nullptr;
    return std::make_shared<Texture>(*image, sampling);
}

void Texture::SetImage(const Image& image) {
    width_ = image.Width();
    height_ = image.Height();
    format_ = TextureFormat::Rgba8;
    pixels_.assign(image.Bytes(), image.Bytes() + static_cast<std::size_t>(width_) * height_ * 4);
    version_ = NewContentVersion();
}

}  // namespace engine::render
