#pragma once
// An RGBA8 picture in memory, and its PNG encoding. Row 0 is the top row,
// as in PNG files; read-backs from GL are flipped into this order.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/color.hpp"

namespace engine::render {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

// Rounds a 0..1 colour to 8-bit channels (values outside are clamped).
Rgba8 ToRgba8(const Color& color);
Color ToColor(Rgba8 pixel);

class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba8 fill = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }

    Rgba8& At(int x, int y) { return pixels_[Index(x, y)]; }
    const Rgba8& At(int x, int y) const { return pixels_[Index(x, y)]; }

    // The pixels row by row from the top, four bytes each.
    const std::uint8_t* Bytes() const;
    std::uint8_t* Bytes();

    void FlipRows();

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba8> pixels_;
};

std::vector<std::uint8_t> EncodePng(const Image& image);
std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes);

// File forms; each failure is logged with the path and the reason.
bool SavePng(const Image& image, const std::string& path);
std::optional<Image> LoadPng(const std::string& path);

}  // namespace engine::render
