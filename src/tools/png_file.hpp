#pragma once
// Writing a picture as a PNG file so that a failure leaves nothing behind.
#include <filesystem>

#include "engine/render/image.hpp"

namespace tools {

// Writes `image` as PNG to `path`, replacing any file of that name. The bytes go to a
// temporary file in the same folder that is renamed over `path` once complete, so a failed
// write (a missing folder, a full disk) leaves neither a partial file nor a damaged old one.
// Returns false, and logs why, when the file could not be written.
bool WritePngFile(const engine::render::Image& image, const std::filesystem::path& path);

}  // namespace tools
