#pragma once
// UTF-8 to code points and back: the one decoder and encoder of the game's text.
#include <string>
#include <string_view>

namespace engine::render {

// What becomes of a byte that starts no well-formed sequence (cut short, overlong, a
// surrogate or past Unicode): U+FFFD in its place, or nothing.
enum class Malformed { Replace, Skip };

std::u32string DecodeUtf8(std::string_view text, Malformed malformed = Malformed::Replace);
bool IsValidUtf8(std::string_view text);
// Code points as UTF-8; each is taken to be a Unicode scalar value.
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine::render
