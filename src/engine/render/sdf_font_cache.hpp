#pragma once
// Built distance-field fonts kept on disk, so that later starts read an atlas in
// milliseconds instead of rendering every glyph again. Each font is one file named after
// it and stamped with a key over everything it was built from (the face files with their
// sizes and times, the characters, the options); a file with another key, or one that is
// cut short or damaged, is a miss and the font is built anew.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/sdf_font.hpp"

namespace engine::render {

class SdfFontCache {
public:
    explicit SdfFontCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    static std::uint64_t Key(const std::vector<FontFace>& faces, const std::u32string& codepoints,
                             const SdfFontOptions& options);

    // The font stored under `name` with this key (with any key when none is given: fonts built
    // ahead of time for this program), or nullptr on a miss.
    std::shared_ptr<SdfFont> Read(const std::string& name, std::optional<std::uint64_t> key) const;
    // Stores the font under its name (replacing the file whole, never half-written); one log
    // line when the folder cannot be written.
    void Write(const SdfFont& font, std::uint64_t key) const;

    // The file of a font; characters a file name should not hold become '_'.
    std::filesystem::path FileFor(const std::string& name) const;

private:
    std::filesystem::path folder_;
};

}  // namespace engine::render
