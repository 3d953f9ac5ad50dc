/*
 * Filters addresses by form alone: the part before the first colon must be a listed scheme, and
 * then each character of the whole address is checked.
 */
#include "engine/platform/url.hpp"

#include <array>
#include <cctype>
#include <string>

namespace engine::platform {
namespace {

bool IsAllowedScheme(std::string_view scheme) {
    static constexpr std::array<std::string_view, 4> kSchemes = {"http", "https", "market",
                                                                 "mailto"};
    std::string lower;
    for (char c : scheme) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::string_view allowed : kSchemes) {
        if (lower == allowed) return true;
    }
    return false;
}

bool IsPlainCharacter(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Compared as unsigned, bytes from 0x80 up (UTF-8 text) pass; as negative chars they would
    // fail the first test.
    return u > 0x20 && u != 0x7f && c != '"' && c != '\'' && c != '`' && c != '\\';
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    const auto colon = url.find(':');
    // "http:" is refused here, having nothing after its colon.
    if (colon == std::string_view::npos || colon + 1 == url.size()) return false;
    if (!IsAllowedScheme(url.substr(0, colon))) return false;
    for (char c : url) {
        if (!IsPlainCharacter(c)) return false;
    }
    return true;
}

}  // namespace engine::platform
