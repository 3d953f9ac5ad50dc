/*
 * Builds the board, hole and ball looks afresh on each call.
 */
#include "content/board_art_set.hpp"

namespace content {

BoardArtSet MakeBoardArtSet() { return {board_art::MakeBoardLook(), hole_art::MakeHoleLook(), ball_art::MakeBallLooks()}; }

}  // namespace content
