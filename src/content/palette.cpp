/*
 * Turns hex constants into colours. Seat and Medal read small tables with a clamped index, so a
 * number out of range gives the nearest end instead of reading past the table.
 */
#include "content/palette.hpp"

#include <array>
#include <cstdint>

#include <glm/common.hpp>

namespace content::palette {

using engine::render::ColorFromHex;

Color Seat(int seat) {
    static constexpr std::array<std::uint32_t, kSeatCount> kSeats = {0xD55E00, 0xF0E442, 0x009E73,
                                                                     0x56B4E9, 0x0072B2, 0xCC79A7};
    return ColorFromHex(kSeats[static_cast<std::size_t>(glm::clamp(seat, 0, kSeatCount - 1))]);
}

Color Desaturated(const Color& color, float amount) {
    // The weights add up to 1, so the grey has the colour's own luma and a mix of the two keeps
    // it.
    const float luma = 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
    const Color grey(luma, luma, luma, color.a);
    return glm::mix(grey, color, glm::clamp(amount, 0.0f, 1.0f));
}

Color Accent() { return ColorFromHex(0xE8B04B); }
Color BackgroundCentre() { return ColorFromHex(0x1C5E66); }
Color BackgroundEdge() { return ColorFromHex(0x0A1730); }
Color WoodLight() { return ColorFromHex(0xD89C5C); }
Color WoodDark() { return ColorFromHex(0x9C5B2C); }
Color TextOutline() { return ColorFromHex(0x0A0E1A); }

Color Medal(int place) {
    static constexpr std::array<std::uint32_t, 3> kMedals = {0xE3B23C, 0xC0C6CF, 0xC27C3E};
    // Place 1 is entry 0. Place 0 also gives gold, and 4 or more gives bronze.
    return ColorFromHex(kMedals[static_cast<std::size_t>(glm::clamp(place, 1, 3) - 1)]);
}

}  // namespace content::palette
