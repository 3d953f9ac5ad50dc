/*
 * Finds a face either by asking fontconfig for its nearest match and refusing it unless the family
 * agrees, or by opening the faces of one file in turn with FreeType. Both ways compare names
 * through SameName and report a miss as an empty optional, without logging. The result owns its
 * path, so it outlives the library objects used in the search.
 */
#include "engine/render/font_locator.hpp"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <memory>

namespace engine::render {
namespace {

// Passing both ends makes names of different length unequal: "noto sans" matches "Noto Sans" but
// not "Noto Sans CJK SC". The casts are needed because tolower is undefined for negative char
// values, which UTF-8 bytes can be.
bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

#ifndef __EMSCRIPTEN__
// fontconfig answers every query with its nearest face; accept it only when it is the family asked for.
bool HasFamily(FcPattern* pattern, std::string_view family) {
    // A pattern may carry several family names, such as translated ones, so they are tried until
    // the index runs out. The strings belong to the pattern.
    FcChar8* value = nullptr;
    for (int n = 0; FcPatternGetString(pattern, FC_FAMILY, n, &value) == FcResultMatch; ++n) {
        if (SameName(reinterpret_cast<const char*>(value), family)) return true;
    }
    return false;
}

using PatternPtr = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// A browser has no font configuration: faces are found by their files, or fonts are shipped built.
std::optional<FontFace> FindFontFamily(std::string_view, bool) { return std::nullopt; }
#else
std::optional<FontFace> FindFontFamily(std::string_view family, bool bold) {
    if (!FcInit()) return std::nullopt;
    // A string_view need not end in a zero, which fontconfig expects.
    const std::string name(family);
    PatternPtr query(FcPatternCreate(), &FcPatternDestroy);
    FcPatternAddString(query.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(query.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(query.get(), FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions have to run before FcFontMatch; they apply the configured rules and fill
    // in what the query left open.
    FcConfigSubstitute(nullptr, query.get(), FcMatchPattern);
    FcDefaultSubstitute(query.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, query.get(), &result), &FcPatternDestroy);
    // Only the family is checked, so the weight is the nearest one that family has.
    if (!match || result != FcResultMatch || !HasFamily(match.get(), family)) return std::nullopt;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    // The result is not checked: without an index in the pattern, 0 stays and means the first
    // face.
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    // `file` points into `match`, so the path is copied here before the pattern is destroyed.
    return FontFace{reinterpret_cast<const char*>(file), index};
}
#endif

std::optional<FontFace> FindFaceInFile(const std::string& path, std::string_view family) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return std::nullopt;
    std::optional<FontFace> found;
    FT_Face face = nullptr;
    // Face index -1 opens nothing but reports how many faces the file holds.
    if (FT_New_Face(library, path.c_str(), -1, &face) == 0) {
        // Read before FT_Done_Face, which frees the face it is stored in.
        const FT_Long count = face->num_faces;
        FT_Done_Face(face);
        for (FT_Long index = 0; index < count && !found; ++index) {
            // A face that cannot be opened is skipped, and the search goes on with the next one.
            if (FT_New_Face(library, path.c_str(), index, &face) != 0) continue;
            if (face->family_name && SameName(face->family_name, family)) {
                // The first face of the family wins; its style is not looked at.
                found = FontFace{path, static_cast<int>(index)};
            }
            FT_Done_Face(face);
        }
    }
    FT_Done_FreeType(library);
    return found;
}

}  // namespace engine::render
