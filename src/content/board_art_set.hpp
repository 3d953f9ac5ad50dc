#pragma once
// Everything the board scenes draw, made once per scene build and shared by every object the
// scene and its templates create: the board, the hole images, the balls.
#include "content/ball_art.hpp"
#include "content/board_art.hpp"
#include "content/hole_art.hpp"

namespace content {

struct BoardArtSet {
    board_art::BoardLook board;
    hole_art::HoleLook holes;
    ball_art::BallLookSet balls;
};

BoardArtSet MakeBoardArtSet();

}  // namespace content
