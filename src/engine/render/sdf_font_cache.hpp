#pragma once
// Built distance-field fonts kept on disk, so that later starts read an atlas in
// milliseconds instead of rendering every glyph again. Each font is one file named after
// it and stamped with a key over everything it was built from (the face files with their
// sizes and times, the characters, the options) and a checksum of what follows the header.
// Anything else in a file's place (another key, a file cut short or damaged, a read error, a
// folder, a device or pipe, a file far too large) is a miss: the font is built anew and the
// game goes on.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/sdf_font.hpp"

namespace engine::render {

// The system calls through which the cache reads and writes its files (tests put failing ones in).
struct CacheFileCalls {
    ssize_t (*read)(int descriptor, void* buffer, std::size_t size);
    ssize_t (*write)(int descriptor, const void* buffer, std::size_t size);
    static CacheFileCalls System();
};

class SdfFontCache {
public:
    explicit SdfFontCache(std::filesystem::path folder, CacheFileCalls calls = CacheFileCalls::System())
        : folder_(std::move(folder)), calls_(calls) {}

    static std::uint64_t Key(const std::vector<FontFace>& faces, const std::u32string& codepoints,
                             const SdfFontOptions& options);

    // The font stored under `name` with this key (with any key when none is given: fonts built
    // ahead of time for this program), or nullptr on a miss.
    std::shared_ptr<SdfFont> Read(const std::string& name, std::optional<std::uint64_t> key) const;
    // Stores the font under its name (a new file renamed over the old one, so never
    // half-written, and never through a link placed at its name); one log line, saying why,
    // when it cannot be stored. Leftovers of writers that died on the way are removed.
    void Write(const SdfFont& font, std::uint64_t key) const;

    // The file of a font; characters a file name should not hold become '_'.
    std::filesystem::path FileFor(const std::string& name) const;

private:
    // Removes "<file>.part-<pid>[-n]" files of processes that no longer run.
    void RemoveLeftovers(const std::filesystem::path& file) const;
    std::vector<char> ReadFile(const std::filesystem::path& file) const;

    std::filesystem::path folder_;
    CacheFileCalls calls_;
};

}  // namespace engine::render
