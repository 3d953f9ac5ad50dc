#pragma once
// The match screen's interface, built with the toolkit's pieces: the bottom bar with Done,
// Undo, Pass, Reset View and Options, a row of seat tokens above it (one per occupied seat,
// the seat to move rising), the message line at the top, the options card (the four switches,
// Back and Leave) with its leave-game confirmation, and the results card.
#include <array>

#include "engine/core/object.hpp"
#include "scene/game_scene_wiring.hpp"

namespace content {

// `seated` tells which seat colours play; the others get no token.
InterfaceParts BuildGameInterface(engine::Transform* gameMenuUI, const std::array<bool, 6>& seated);

}  // namespace content
