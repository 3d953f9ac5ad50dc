/*
 * Reads and writes a one-line cache file holding a renderer name; the writer first calls the
 * reader, so an unchanged name costs no disk write. Failures end in an empty name or a logged
 * warning.
 */
#include "app/program/renderer_note.hpp"

#include <fstream>
#include <iterator>
#include <span>
#include <system_error>

#include "engine/core/file_write.hpp"
#include "engine/core/log.hpp"

namespace {

namespace fs = std::filesystem;

constexpr const char* kNoteFile = "renderer";
// A renderer's name is one short line; anything longer is not a note this program wrote.
constexpr std::size_t kLongestName = 256;

}  // namespace

std::string ReadRendererNote(const fs::path& cache) {
    if (cache.empty()) return {};
    std::error_code error;
    const fs::path file = cache / kNoteFile;
    // A failed file_size returns the largest value, so it is refused here too; 256 bytes pass, 257
    // do not.
    if (!fs::is_regular_file(file, error) || fs::file_size(file, error) > kLongestName || error) return {};
    std::ifstream in(file, std::ios::binary);
    std::string name((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (name.find_first_of("\n\r", 0) != std::string::npos || name.find('\0') != std::string::npos) return {};
    return name;
}

void KeepRendererNote(const fs::path& cache, const std::string& renderer) {
    // An absent note reads as "", so an empty renderer with nothing noted also stops here.
    if (cache.empty() || ReadRendererNote(cache) == renderer) return;
    const fs::path file = cache / kNoteFile;
    std::error_code error;
    if (renderer.empty()) {
        fs::remove(file, error);
    } else {
        fs::create_directories(cache, error);
        // Tests the error, not create_directories' result, which is false when the folder already
        // exists.
        if (!error) error = engine::WriteWholeFile(file, std::span<const char>(renderer.data(), renderer.size()), engine::Placement::Replace);
    }
    if (error) engine::Log::Warning(engine::Log::Format("renderer note ", file.string(), ": ", error.message()));
}
