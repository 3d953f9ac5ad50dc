#pragma once
// Colours are four floats (red, green, blue, alpha) from 0 to 1.
#include <cstdint>

#include <glm/vec4.hpp>

namespace engine::render {

using Color = glm::vec4;

// A colour from 0xRRGGBB, as written in palettes ("#D55E00" -> 0xD55E00).
inline Color ColorFromHex(std::uint32_t rgb, float alpha = 1.0f) {
    return Color(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                 static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                 static_cast<float>(rgb & 0xFF) / 255.0f, alpha);
}

}  // namespace engine::render
