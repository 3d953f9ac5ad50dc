#pragma once
// Turns SDL's events into the input module's entry points: keys by keycode, the mouse and
// fingers converted to drawable pixels with the origin at the bottom-left (y up).
#include <optional>

#include <SDL_events.h>

#include "engine/input/input.hpp"

namespace engine::input {

// The window in window coordinates (points) and its drawable in pixels; they differ on
// high-DPI screens.
struct ScreenGeometry {
    int windowWidth = 0;
    int windowHeight = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
};

// Feeds one event to `input`; events the input module has no use for are ignored, and so
// are mouse events that SDL makes up from touches (the fingers arrive on their own).
void FeedSdlEvent(Input& input, const SDL_Event& event, const ScreenGeometry& geometry);

// The game's key for an SDL keycode, if it reads that key. The Android back button is Escape.
std::optional<Key> KeyFromSdl(SDL_Keycode keycode);

}  // namespace engine::input
