/*
 * Encodes the image in memory before any file is touched, then passes the bytes to a single
 * whole-file write and sorts its outcome into three results.
 */
#include "tools/png_file.hpp"

#include <span>
#include <string>

#include "engine/core/log.hpp"

namespace tools {
namespace {

PngWrite Fail(const std::filesystem::path& path, const std::string& reason) {
    engine::Log::Error(engine::Log::Format("cannot write the picture ", path.string(), ": ", reason));
    return PngWrite::Failed;
}

}  // namespace

PngWrite WritePng(const engine::render::Image& image, const std::filesystem::path& path, engine::Placement placement) {
    const std::vector<std::uint8_t> bytes = engine::render::EncodePng(image);
    // Stopping here keeps an encoding failure from replacing an old picture with an empty file.
    if (bytes.empty()) return Fail(path, "the picture cannot be encoded");
    const std::span<const char> data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::error_code error = engine::WriteWholeFile(path, data, placement);
    // Tested before the general error, so a taken name is reported to the caller without an error
    // in the log.
    if (error == std::errc::file_exists) return PngWrite::NameTaken;
    if (error) return Fail(path, error.message());
    return PngWrite::Written;
}

bool WritePngFile(const engine::render::Image& image, const std::filesystem::path& path) {
    return WritePng(image, path, engine::Placement::Replace) == PngWrite::Written;
}

}  // namespace tools
