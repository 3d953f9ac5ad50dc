#include "engine/render/mipmaps.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::render {
namespace {

// Where a pixel of the smaller level samples the larger one along one axis: the two pixels
// either side of its scaled centre and the weight of the second, as a linear blit samples.
struct Tap {
    std::size_t first, second;
    float weight;
};

Tap TapFor(int index, int from, int to) {
    const float centre = (static_cast<float>(index) + 0.5f) * static_cast<float>(from) / static_cast<float>(to) - 0.5f;
    const float below = std::floor(centre);
    const int first = std::clamp(static_cast<int>(below), 0, from - 1);
    return {static_cast<std::size_t>(first), static_cast<std::size_t>(std::min(first + 1, from - 1)), centre - below};
}

}  // namespace

glm::ivec2 HalfSize(glm::ivec2 size) { return {std::max(size.x / 2, 1), std::max(size.y / 2, 1)}; }

namespace {

// Both sides even: every pixel below is the mean of a 2 x 2 block, which is what the taps give
// there (weights of one half), rounded the same way, in integers.
std::vector<std::uint8_t> HalveEvenImage(const std::vector<std::uint8_t>& pixels, glm::ivec2 size, int channels) {
    const glm::ivec2 half = HalfSize(size);
    const auto width = static_cast<std::size_t>(channels);
    const auto stride = static_cast<std::size_t>(size.x) * width;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(half.x) * static_cast<std::size_t>(half.y) * width);
    std::size_t at = 0;
    for (int y = 0; y < half.y; ++y) {
        const std::uint8_t* top = pixels.data() + static_cast<std::size_t>(2 * y) * stride;
        const std::uint8_t* bottom = top + stride;
        for (std::size_t x = 0; x < static_cast<std::size_t>(half.x) * width; x += width) {
            for (std::size_t c = 0; c < width; ++c) {
                const std::size_t left = 2 * x + c, right = left + width;
                const unsigned sum = top[left] + top[right] + bottom[left] + bottom[right];
                out[at++] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> HalveImage(const std::vector<std::uint8_t>& pixels, glm::ivec2 size, int channels) {
    if (size.x % 2 == 0 && size.y % 2 == 0) return HalveEvenImage(pixels, size, channels);
    const glm::ivec2 half = HalfSize(size);
    const auto width = static_cast<std::size_t>(channels);
    const auto stride = static_cast<std::size_t>(size.x) * width;
    std::vector<Tap> columns;
    for (int x = 0; x < half.x; ++x) columns.push_back(TapFor(x, size.x, half.x));
    std::vector<std::uint8_t> out(static_cast<std::size_t>(half.x) * static_cast<std::size_t>(half.y) * width);
    std::size_t at = 0;
    for (int y = 0; y < half.y; ++y) {
        const Tap row = TapFor(y, size.y, half.y);
        for (const Tap& column : columns) {
            for (std::size_t c = 0; c < width; ++c) {
                const auto at00 = pixels[row.first * stride + column.first * width + c];
                const auto at01 = pixels[row.first * stride + column.second * width + c];
                const auto at10 = pixels[row.second * stride + column.first * width + c];
                const auto at11 = pixels[row.second * stride + column.second * width + c];
                const float top = static_cast<float>(at00) + (static_cast<float>(at01) - static_cast<float>(at00)) * column.weight;
                const float bottom = static_cast<float>(at10) + (static_cast<float>(at11) - static_cast<float>(at10)) * column.weight;
                out[at++] = static_cast<std::uint8_t>(std::lround(top + (bottom - top) * row.weight));
            }
        }
    }
    return out;
}

}  // namespace engine::render
