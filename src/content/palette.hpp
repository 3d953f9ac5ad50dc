#pragma once
// The game's colours: six seat colours that stay apart for colour-blind players (after the
// Okabe-Ito set), the warm gold accent, the wood of the board and the background's gradient.
#include "engine/render/color.hpp"

namespace content::palette {

using engine::render::Color;

// Seat colour 0-5: vermillion, yellow, bluish green, sky blue, blue, reddish purple.
Color Seat(int seat);
// The seat colour with its saturation scaled by `amount` (0 grey, 1 unchanged), lightness kept.
Color Desaturated(const Color& color, float amount);

inline constexpr int kSeatCount = 6;

Color Accent();           // warm gold, marks and highlights
Color BackgroundCentre(); // deep teal
Color BackgroundEdge();   // dark navy
Color WoodLight();
Color WoodDark();
Color TextOutline();      // the thin dark edge around white text
// The medal of finishing place 1, 2 or 3: gold, silver, bronze.
Color Medal(int place);

}  // namespace content::palette
