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

std::vector<std::uint8_t> HalveImage(const std::vector<std::uint8_t>& pixels, glm::ivec2 size, int channels) {
    const glm::ivec2 half = HalfSize(size);
    const auto width = static_cast<std::size_t>(channels);
    const auto stride = static_cast<std::size_t>(size.x) * width;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(half.x) * static_cast<std::size_t>(half.y) * width);
    std::size_t at = 0;
    for (int y = 0; y < half.y; ++y) {
        const Tap row = TapFor(y, size.y, half.y);
        for (int x = 0; x < half.x; ++x) {
            const Tap column = TapFor(x, size.x, half.x);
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
