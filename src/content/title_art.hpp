#pragma once
// The game's title on the main menu, one per interface language: a gold six-pointed star
// emblem with a marble of each seat colour at its points, the name ("Sternhalma", or 跳棋 in
// the Traditional and Simplified Chinese faces), and a row of six small seat-coloured dots.
// The titles hang from the top of the screen; the menu's TitleControl shows one at a time.
#include "engine/core/object.hpp"
#include "engine/render/image.hpp"
#include "menus/main_menu_wiring.hpp"

namespace content::title_art {

inline constexpr const char* kEmblemPicture = "title-emblem";

// The star emblem, `size` pixels square.
engine::render::Image EmblemImage(int size);

// The object "Title" under `uiParent` with the three titles (English shown).
TitleParts CreateTitles(engine::Transform* uiParent);

}  // namespace content::title_art
