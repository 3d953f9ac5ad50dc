#pragma once
// Line breaking for labels: Latin text breaks between words (a word longer than the line
// breaks between characters), Chinese and Japanese text between any two characters, except
// that closing punctuation never starts a line and opening punctuation never ends one.
#include <string>
#include <string_view>

#include "engine/render/sdf_font.hpp"

namespace engine::ui {

struct WrapOptions {
    float fontSize = 1.0f;          // units per em
    float characterSpacing = 0.0f;  // extra ems between characters, as in text layout
    float maxWidth = 0.0f;          // units; 0 or less leaves the text as it is
};

// The text with line breaks ("\n") inserted so that no line is wider than maxWidth; spaces at
// a break are dropped. Existing line breaks are kept.
std::string WrapText(const render::SdfFont& font, std::string_view utf8, const WrapOptions& options);

}  // namespace engine::ui
