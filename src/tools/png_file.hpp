#pragma once
// Writing a picture as a PNG file so that a failure leaves nothing behind.
#include <filesystem>

#include "engine/core/file_write.hpp"
#include "engine/render/image.hpp"

namespace tools {

enum class PngWrite { Written, NameTaken, Failed };

// Writes `image` as PNG to `path`. The bytes go to a new temporary file in the same folder
// (never one or a link already there) that is moved to `path` once complete, so a failed
// write (a missing folder, a full disk) leaves neither a partial file nor a damaged old one.
// With Placement::Replace the picture replaces whatever has the name (a link is replaced, not
// followed); with KeepExisting a taken name is left as it is (NameTaken). Logs why on failure.
PngWrite WritePng(const engine::render::Image& image, const std::filesystem::path& path, engine::Placement placement);
// WritePng with Placement::Replace; true when the file was written.
bool WritePngFile(const engine::render::Image& image, const std::filesystem::path& path);

}  // namespace tools
