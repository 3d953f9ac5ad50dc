#pragma once
// The keyboard focus ring of both scenes: a white band between two thin dark edges, which
// stands out on every seat colour, on the gold buttons and on the dark cards alike.
#include "engine/ui/key_focus.hpp"

namespace content {

engine::ui::FocusRingLook FocusRing();

}  // namespace content
