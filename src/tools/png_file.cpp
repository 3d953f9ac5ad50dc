#include "tools/png_file.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/log.hpp"

namespace tools {
namespace {

bool Fail(const std::filesystem::path& path, const std::string& reason) {
    engine::Log::Error(engine::Log::Format("cannot write the picture ", path.string(), ": ", reason));
    return false;
}

}  // namespace

bool WritePngFile(const engine::render::Image& image, const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = engine::render::EncodePng(image);
    if (bytes.empty()) return Fail(path, "the picture cannot be encoded");

    std::filesystem::path partial = path;
    partial += ".partial";
    std::error_code ignored;
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) return Fail(path, std::strerror(errno));
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            const std::string reason = std::strerror(errno);
            std::filesystem::remove(partial, ignored);
            return Fail(path, reason);
        }
    }
    std::error_code renamed;
    std::filesystem::rename(partial, path, renamed);
    if (renamed) {
        std::filesystem::remove(partial, ignored);
        return Fail(path, renamed.message());
    }
    return true;
}

}  // namespace tools
