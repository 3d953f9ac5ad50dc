/*
 * Computes pictures from formulas, one pixel at a time. Paint turns pixel centres into 0..1
 * coordinates and runs a shading function over the rows through ForEachRow, possibly on several
 * threads, so the shading functions here only read what they capture. Noise is built in layers:
 * hashed lattice values, blended within a cell by ValueNoise, summed over octaves by FractalNoise
 * and used by WoodImage for its grain. The same arguments give the same picture, whichever thread
 * paints a row.
 */
#include "engine/render/procedural.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/render/parallel_rows.hpp"

namespace engine::render {
namespace {

// Unsigned arithmetic wraps, so negative coordinates hash just as predictably as positive ones.
// The low 24 bits fit a float exactly, and dividing by their largest value gives 0 to 1 with both
// ends included.
float LatticeValue(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ static_cast<std::uint32_t>(y) * 0xD8163841u ^
                      seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// Goes from 0 to 1 with zero slope and curvature at both ends, so neighbouring cells join without
// creases; 0.5 maps to 0.5.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Runs `shade` for every pixel centre, given in 0..1 across the picture.
template <typename Shade>
Image Paint(int width, int height, Shade shade) {
    Image image(width, height);
    ForEachRow(image.Height(), image.Width(), [&](int y) {
        for (int x = 0; x < image.Width(); ++x) {
            // The half pixel aims at centres: a width of 4 gives 0.125, 0.375, 0.625 and 0.875.
            const glm::vec2 uv((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                               (static_cast<float>(y) + 0.5f) / static_cast<float>(height));
            image.At(x, y) = ToRgba8(shade(uv));
        }
    });
    return image;
}

}  // namespace

float ValueNoise(glm::vec2 point, std::uint32_t seed) {
    // Floor, not truncation, keeps the fraction positive left of zero: -0.25 lies in cell -1 at
    // 0.75.
    const glm::vec2 cell = glm::floor(point);
    const glm::vec2 f = point - cell;
    const int x = static_cast<int>(cell.x);
    const int y = static_cast<int>(cell.y);
    const float u = Fade(f.x);
    const float v = Fade(f.y);
    const float bottom = glm::mix(LatticeValue(x, y, seed), LatticeValue(x + 1, y, seed), u);
    const float top = glm::mix(LatticeValue(x, y + 1, seed), LatticeValue(x + 1, y + 1, seed), u);
    return glm::mix(bottom, top, v);
}

float FractalNoise(glm::vec2 point, int octaves, std::uint32_t seed) {
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    for (int octave = 0; octave < std::max(octaves, 1); ++octave) {
        // Each octave gets its own seed, so the layers do not repeat one lattice at different
        // scales.
        sum += weight * ValueNoise(point, seed + static_cast<std::uint32_t>(octave) * 101u);
        total += weight;
        point *= 2.0f;
        weight *= 0.5f;
    }
    // Dividing by the summed weights (1.75 for three octaves) keeps the result in 0..1.
    return sum / total;
}

Image WoodImage(int width, int height, const WoodStyle& style) {
    // Scaling x by the aspect keeps the grain's proportions the same in wide and narrow pictures.
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    return Paint(width, height, [&](glm::vec2 uv) {
        const glm::vec2 p(uv.x * aspect, uv.y);
        // Bands bent by slow noise: stretched along x so the grain runs lengthwise.
        const float bend = FractalNoise(glm::vec2(p.x * 1.5f, p.y * 4.0f), 4, style.seed) - 0.5f;
        // The bend lies within 0.5 either way, so a waviness of 0.6 shifts a band by at most 0.075
        // of the height, about half a band when there are 7.
        const float ring = glm::fract((p.y + style.waviness * 0.25f * bend) * style.bands);
        // Early wood fades slowly into a narrower band of dark late wood.
        const float late = glm::smoothstep(0.55f, 0.9f, ring) * (1.0f - glm::smoothstep(0.9f, 1.0f, ring));
        // The far higher frequency across the grain than along it draws the noise out into thin
        // fibres.
        const float streak = FractalNoise(glm::vec2(p.x * 3.0f, p.y * 160.0f), 2, style.seed + 17u) - 0.5f;
        const float blotch = FractalNoise(glm::vec2(p.x * 6.0f, p.y * 6.0f), 3, style.seed + 29u) - 0.5f;
        Color color = glm::mix(style.light, style.dark, late * 0.85f);
        color *= 1.0f + style.fibre * streak * 2.0f + 0.12f * blotch;
        // The brightness factor above scaled alpha too, so it is put back.
        color.a = style.light.a;
        return color;
    });
}

Image RadialGradientImage(int width, int height, Color centre, Color edge, float radius, float exponent) {
    return Paint(width, height, [&](glm::vec2 uv) {
        // The picture spans -1..1 here, so the middle of a side is at distance 1. The floor on the
        // radius avoids dividing by zero.
        const float distance = glm::length(uv * 2.0f - 1.0f) / std::max(radius, 1e-4f);
        const float t = std::pow(std::clamp(distance, 0.0f, 1.0f), std::max(exponent, 1e-4f));
        return glm::mix(centre, edge, t);
    });
}

Image RoundedRectImage(int width, int height, float cornerRadius, float feather, Color color) {
    const glm::vec2 size(static_cast<float>(width), static_cast<float>(height));
    const float soft = std::max(feather, 1.0f);
    // The box is drawn in by half the feather so that the fade ends at the picture's border: at
    // width 100 and feather 20, coverage is 0 at the border, 0.5 ten pixels in and 1 at twenty.
    const glm::vec2 half = size * 0.5f - soft * 0.5f;
    const float radius = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    return Paint(width, height, [&](glm::vec2 uv) {
        // Signed distance from the pixel to the rounded box, in pixels.
        const glm::vec2 q = glm::abs(uv * size - size * 0.5f) - (half - radius);
        // Outside the inner box the first term is the distance to it; inside, the second gives the
        // negative distance to the nearest side. Subtracting the radius then rounds the corners.
        const float distance = glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
        const float coverage = std::clamp(0.5f - distance / soft, 0.0f, 1.0f);
        return Color(color.r, color.g, color.b, color.a * coverage);
    });
}

}  // namespace engine::render
