#pragma once
// Finds font files: by family name through fontconfig, or a face by family name
// inside a known file (font collections such as .ttc hold several faces).
#include <optional>
#include <string>
#include <string_view>

namespace engine::render {

struct FontFace {
    std::string path;
    int index = 0;  // face inside a collection
    bool operator==(const FontFace&) const = default;
};

// The installed face of that family (bold or regular), or none when fontconfig
// knows no face of exactly that family name.
std::optional<FontFace> FindFontFamily(std::string_view family, bool bold);

// The face of that family name inside a font file, or none when the file cannot
// be read or holds no such face.
std::optional<FontFace> FindFaceInFile(const std::string& path, std::string_view family);

}  // namespace engine::render
