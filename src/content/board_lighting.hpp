#pragma once
// The light over the board: a warm key light from above, slightly from the home view's upper
// left, so the balls' highlights sit on their upper left; a cool sky and a dim warm ground.
#include "engine/render/lighting.hpp"

namespace content {

engine::render::Lighting BoardLighting();
// Puts BoardLighting into the render system.
void ApplyBoardLighting();

}  // namespace content
