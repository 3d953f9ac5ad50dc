#pragma once
// The program's icon, painted in software: the wooden star board on the game's background
// tile, its sixty marbles in the six seat colours waiting in their corners.
#include "engine/render/image.hpp"

namespace icon {

// A square picture of `size` pixels, transparent outside the rounded tile.
engine::render::Image PaintStarIcon(int size);

}  // namespace icon
