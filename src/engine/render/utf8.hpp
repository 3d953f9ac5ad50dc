#pragma once
// UTF-8 to code points; malformed bytes become U+FFFD.
#include <string>
#include <string_view>

namespace engine::render {

std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine::render
