/*
 * Turns font names into built SdfFont objects, trying the cheap ways first: fonts already loaded,
 * results of a read-ahead, stored copies in the folders, and last a build from the face files.
 * Whatever alters sources_ also calls Changed, which raises revision_ and drops unstored_, so
 * results read from older sources are not used. The read-ahead thread works on its own copy of the
 * sources and hands its result over through the future, so loaded_ and unstored_ are touched only
 * on the calling side and need no lock.
 */
#include "engine/render/font_library.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/render/utf8.hpp"

namespace engine::render {
namespace {

constexpr const char* kNotoSans = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
constexpr const char* kNotoSansBold = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
constexpr const char* kNotoCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kNotoCjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

FontSource Latin(bool bold) { return {"Noto Sans", bold ? kNotoSansBold : kNotoSans, bold}; }
// Shares its collection file with Simplified; the family name is what makes FindFaceInFile pick a
// different face inside it.
FontSource Traditional(bool bold) { return {"Noto Sans CJK TC", bold ? kNotoCjkBold : kNotoCjk, bold}; }
FontSource Simplified(bool bold) { return {"Noto Sans CJK SC", bold ? kNotoCjkBold : kNotoCjk, bold}; }
FontSource LastResort(bool bold) { return {"DejaVu Sans", bold ? kDejaVuBold : kDejaVu, bold}; }

std::string Describe(const FontFace& face) {
    return Log::Format(std::filesystem::path(face.path).filename().string(), " face ", face.index);
}

}  // namespace

// The order of each list is the order of preference, so the two Chinese fonts differ in which CJK
// face comes first. Six Define calls leave revision_ at 6.
FontLibrary::FontLibrary() {
    for (const bool bold : {false, true}) {
        const std::string suffix = bold ? "-Bold" : "";
        Define("English-SDF" + suffix, {{Latin(bold), Simplified(bold), LastResort(bold)}});
        Define("ChineseT-SDF" + suffix, {{Traditional(bold), Simplified(bold), Latin(bold), LastResort(bold)}});
        Define("ChineseS-SDF" + suffix, {{Simplified(bold), Traditional(bold), Latin(bold), LastResort(bold)}});
    }
}

void FontLibrary::AddCharacters(std::string_view utf8) {
    // Only growth of the set counts as a change, so adding text whose characters are all known
    // keeps a read-ahead usable. Fonts already in loaded_ stay as they are, without the new
    // characters.
    const std::size_t before = sources_.characters.size();
    for (char32_t c : DecodeUtf8(utf8)) sources_.characters.insert(c);
    if (sources_.characters.size() != before) Changed();
}

void FontLibrary::Define(const std::string& name, FontDefinition definition) {
    sources_.definitions[name] = std::move(definition);
    // Holders of the old font keep it alive through their shared_ptr; only the next Load sees the
    // new definition.
    loaded_.erase(name);
    Changed();
}

std::vector<FontFace> FontLibrary::Resolve(const std::string& name, const FontDefinition& definition) {
    std::vector<FontFace> faces;
    for (const FontSource& source : definition.sources) {
        auto face = FindFontFamily(source.family, source.bold);
        if (!face && !source.fallbackPath.empty()) face = FindFaceInFile(source.fallbackPath, source.family);
        if (!face) continue;
        // Two sources can lead to the same face; it is kept once, at its first and most preferred
        // place.
        if (std::find(faces.begin(), faces.end(), *face) == faces.end()) faces.push_back(*face);
        if (faces.size() == 1 && &source != &definition.sources.front()) {
            Log::Warning(Log::Format("font ", name, ": '", definition.sources.front().family,
                                     "' is not installed; using '", source.family, "' (", Describe(*face), ")"));
        }
    }
    if (faces.empty()) Log::Error(Log::Format("font ", name, ": none of its font families is installed"));
    return faces;
}

std::shared_ptr<SdfFont> FontLibrary::Sources::ReadStored(const std::string& name, const FontDefinition& definition,
                                                          std::vector<FontFace>& faces) const {
    // Built fonts are looked up without a key and before any face is resolved, so this works where
    // no face files exist. `faces` is then left untouched.
    if (built) {
        if (auto font = built->Read(name, std::nullopt)) return font;
    }
    faces = Resolve(name, definition);
    // With faces but no folder to search, the caller still receives `faces` and can build from
    // them.
    if (faces.empty() || (!cache && !seed)) return nullptr;
    // The set is ordered, so the key does not depend on the order in which texts were added.
    const std::uint64_t key = SdfFontCache::Key(faces, std::u32string(characters.begin(), characters.end()), options);
    std::shared_ptr<SdfFont> font = cache ? cache->Read(name, key) : nullptr;
    if (!font && seed) font = seed->Read(name, key);
    return font;
}

std::shared_ptr<SdfFont> FontLibrary::Load(const std::string& name) {
    // Must come before the lookup in loaded_, since this is what puts the fonts read ahead there.
    TakeReadAhead();
    if (const auto found = loaded_.find(name); found != loaded_.end()) return found->second;
    const auto definition = sources_.definitions.find(name);
    if (definition == sources_.definitions.end()) {
        Log::Warning(Log::Format("no font asset named '", name, "'"));
        return nullptr;
    }
    std::vector<FontFace> faces;
    std::shared_ptr<SdfFont> font;
    // The read-ahead already searched the folders for this font and found nothing, so its faces go
    // straight to the build. The entry is used once and then removed.
    if (const auto unstored = unstored_.find(name); unstored != unstored_.end()) {
        faces = std::move(unstored->second);
        unstored_.erase(unstored);
    } else {
        font = sources_.ReadStored(name, definition->second, faces);
    }
    if (!font && !faces.empty()) {
        const std::u32string characters(sources_.characters.begin(), sources_.characters.end());
        font = SdfFont::Build(name, faces, characters, sources_.options);
        // Faces, characters and options must be the same as in the key of ReadStored, or the
        // stored font would not be found on the next start.
        if (font && sources_.cache) sources_.cache->Write(*font, SdfFontCache::Key(faces, characters, sources_.options));
    }
    // A null result is remembered too: a font that failed is not tried again until Define replaces
    // it.
    loaded_[name] = font;
    return font;
}

void FontLibrary::StartReadingStored([[maybe_unused]] std::vector<std::string> names) {
#ifndef __EMSCRIPTEN__
    // One reading at a time: a further call is ignored until a Load has taken the first result.
    if (readAhead_.valid()) return;
    try {
        // Sources and revision are captured by value, so later calls on the library cannot race
        // with the thread.
        readAhead_ = std::async(std::launch::async, [sources = sources_, revision = revision_, names = std::move(names)] {
            ReadAhead ahead{revision, {}, {}};
            for (const auto& name : names) {
                const auto definition = sources.definitions.find(name);
                if (definition == sources.definitions.end()) continue;
                std::vector<FontFace> faces;
                if (auto font = sources.ReadStored(name, definition->second, faces)) {
                    ahead.fonts.emplace(name, std::move(font));
                } else {
                    // The faces may be empty here; the entry still tells Load that there is
                    // nothing to read, and Load then returns nullptr.
                    ahead.unstored.emplace(name, std::move(faces));
                }
            }
            return ahead;
        });
    } catch (const std::system_error&) {
        // No thread to be had: every font is read when first asked for, as without this.
    }
#endif
}

void FontLibrary::TakeReadAhead() {
    if (!readAhead_.valid()) return;
    // Blocks until the thread is done and leaves the future invalid, which allows a new reading to
    // start.
    ReadAhead ahead = readAhead_.get();
    // For example, a reading started at revision 6 is dropped whole if AddCharacters has since
    // raised it to 7.
    if (ahead.revision != revision_) return;
    // emplace leaves an existing entry alone, so a font loaded before the reading began stays the
    // one object its users share.
    for (auto& [name, font] : ahead.fonts) loaded_.emplace(name, std::move(font));
    unstored_ = std::move(ahead.unstored);
}

}  // namespace engine::render
