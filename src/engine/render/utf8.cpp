/*
 * Converts between UTF-8 bytes and code points. DecodeUtf8 and IsValidUtf8 both walk the text with
 * DecodeAt, so they agree on what is well formed. Each step is at least one byte long, which makes
 * both loops end.
 */
#include "engine/render/utf8.hpp"

namespace engine::render {
namespace {

// The code point that starts at text[at] and the bytes it takes; a malformed sequence takes
// one byte and is not valid.
struct Step {
    char32_t code = 0;
    std::size_t length = 1;
    bool valid = false;
};

// Needs `at` below text.size(). Each failure returns a fresh Step of length 1, not the length the
// lead byte promised, so decoding resumes at the very next byte.
Step DecodeAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    Step step;
    if (lead < 0x80) { step.length = 1; step.code = lead; }
    else if ((lead & 0xE0) == 0xC0) { step.length = 2; step.code = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { step.length = 3; step.code = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { step.length = 4; step.code = lead & 0x07; }
    else return {};
    // Checked before the loop, so a sequence cut off by the end of the text is never read past it.
    if (at + step.length > text.size()) return {};
    for (std::size_t k = 1; k < step.length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return {};
        // Each further byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        step.code = (step.code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    const char32_t c = step.code;
    // The smallest value is looked up by length: C0 80 decodes to 0, below the 0x80 that two bytes
    // must reach, and is refused.
    if (c < kSmallest[step.length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {};
    step.valid = true;
    return step;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text, Malformed malformed) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::u32string out;
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Step step = DecodeAt(text, i);
        if (step.valid) {
            out.push_back(step.code);
        } else if (malformed == Malformed::Replace) {
            // One mark per rejected byte: a text ending in the cut-off E2 82 gives two.
            out.push_back(kReplacement);
        }
        i += step.length;
    }
    return out;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Step step = DecodeAt(text, i);
        if (!step.valid) return false;
        i += step.length;
    }
    return true;
}

// Nothing is checked here: a surrogate comes out as three bytes that IsValidUtf8 refuses.
std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            // The lead byte carries the top bits and the others six each, so 0x20AC becomes E2 82
            // AC.
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace engine::render
