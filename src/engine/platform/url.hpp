#pragma once
// Checks on addresses before they are handed to the system's URL handler. Addresses come
// from content and the device plug-in, so they are treated as outside input.
#include <string_view>

namespace engine::platform {

// True for an address of the form scheme:rest whose scheme is http, https, market or mailto
// (any letter case), with no spaces, control characters or quotes anywhere.
bool IsOpenableUrl(std::string_view url);

}  // namespace engine::platform
