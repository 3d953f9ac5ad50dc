#pragma once
// Procedural pictures for content: value noise, wood grain, radial gradients
// (backgrounds, soft contact shadows) and soft rounded rectangles (UI panels).
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/render/color.hpp"
#include "engine/render/image.hpp"

namespace engine::render {

// Smooth lattice noise in [0, 1]; the same point and seed always give the same value.
float ValueNoise(glm::vec2 point, std::uint32_t seed = 0);
// Octaves of ValueNoise, each twice the frequency and half the weight; still in [0, 1].
float FractalNoise(glm::vec2 point, int octaves, std::uint32_t seed = 0);

struct WoodStyle {
    Color light = ColorFromHex(0xE0A868);
    Color dark = ColorFromHex(0xA8693A);
    float bands = 7.0f;      // grain bands across the picture's height
    float waviness = 0.6f;   // how far noise bends the bands (0 = straight)
    float fibre = 0.12f;     // strength of the fine streaks along the grain
    std::uint32_t seed = 7;
};
// Wood with its grain running along x.
Image WoodImage(int width, int height, const WoodStyle& style = {});

// `centre` at the middle fading to `edge`; `radius` is in half-sizes of the picture
// (1 reaches the middle of each side, 1.42 the corners); `exponent` shapes the fade.
Image RadialGradientImage(int width, int height, Color centre, Color edge, float radius = 1.0f,
                          float exponent = 1.0f);

// A filled rounded rectangle as large as the picture, its edge faded over `feather`
// pixels (soft shadows use a large feather); outside is transparent.
Image RoundedRectImage(int width, int height, float cornerRadius, float feather, Color color);

}  // namespace engine::render
