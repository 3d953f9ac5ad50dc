#pragma once
// The pictures of the maker's other apps on the main menu's promotion button: an app icon of
// its own for each game the build settings list (a reversi board, go stones, a xiangqi piece,
// a mahjong tile ...), and a plain star icon for any name without a picture of its own.
#include <string>
#include <vector>

#include "engine/render/image.hpp"

namespace content::promo_art {

inline constexpr int kPictureSize = 192;

// The icon of the app whose picture name is `name`.
engine::render::Image PictureFor(const std::string& name);

// Registers the pictures of `names` with the interface, once each; each is made (read from the
// picture cache) when first drawn.
void RegisterPictures(const std::vector<std::string>& names);

}  // namespace content::promo_art
