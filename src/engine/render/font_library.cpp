#include "engine/render/font_library.hpp"

#include <algorithm>
#include <filesystem>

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
FontSource Traditional(bool bold) { return {"Noto Sans CJK TC", bold ? kNotoCjkBold : kNotoCjk, bold}; }
FontSource Simplified(bool bold) { return {"Noto Sans CJK SC", bold ? kNotoCjkBold : kNotoCjk, bold}; }
FontSource LastResort(bool bold) { return {"DejaVu Sans", bold ? kDejaVuBold : kDejaVu, bold}; }

std::string Describe(const FontFace& face) {
    return Log::Format(std::filesystem::path(face.path).filename().string(), " face ", face.index);
}

}  // namespace

FontLibrary::FontLibrary() {
    for (const bool bold : {false, true}) {
        const std::string suffix = bold ? "-Bold" : "";
        Define("English-SDF" + suffix, {{Latin(bold), Simplified(bold), LastResort(bold)}});
        Define("ChineseT-SDF" + suffix, {{Traditional(bold), Simplified(bold), Latin(bold), LastResort(bold)}});
        Define("ChineseS-SDF" + suffix, {{Simplified(bold), Traditional(bold), Latin(bold), LastResort(bold)}});
    }
}

void FontLibrary::AddCharacters(std::string_view utf8) { characters_ += DecodeUtf8(utf8); }

void FontLibrary::Define(const std::string& name, FontDefinition definition) {
    definitions_[name] = std::move(definition);
    loaded_.erase(name);
}

std::vector<FontFace> FontLibrary::Resolve(const std::string& name, const FontDefinition& definition) const {
    std::vector<FontFace> faces;
    for (const FontSource& source : definition.sources) {
        auto face = FindFontFamily(source.family, source.bold);
        if (!face && !source.fallbackPath.empty()) face = FindFaceInFile(source.fallbackPath, source.family);
        if (!face) continue;
        if (std::find(faces.begin(), faces.end(), *face) == faces.end()) faces.push_back(*face);
        if (faces.size() == 1 && &source != &definition.sources.front()) {
            Log::Warning(Log::Format("font ", name, ": '", definition.sources.front().family,
                                     "' is not installed; using '", source.family, "' (", Describe(*face), ")"));
        }
    }
    if (faces.empty()) Log::Error(Log::Format("font ", name, ": none of its font families is installed"));
    return faces;
}

std::shared_ptr<SdfFont> FontLibrary::Load(const std::string& name) {
    if (const auto found = loaded_.find(name); found != loaded_.end()) return found->second;
    const auto definition = definitions_.find(name);
    if (definition == definitions_.end()) {
        Log::Warning(Log::Format("no font asset named '", name, "'"));
        return nullptr;
    }
    std::shared_ptr<SdfFont> font = built_ ? built_->Read(name, std::nullopt) : nullptr;
    const std::vector<FontFace> faces = font ? std::vector<FontFace>{} : Resolve(name, definition->second);
    if (!faces.empty()) {
        const std::uint64_t key = cache_ || seed_ ? SdfFontCache::Key(faces, characters_, options_) : 0;
        if (cache_) font = cache_->Read(name, key);
        if (!font && seed_) font = seed_->Read(name, key);
        if (!font) {
            font = SdfFont::Build(name, faces, characters_, options_);
            if (font && cache_) cache_->Write(*font, key);
        }
    }
    loaded_[name] = font;
    return font;
}

}  // namespace engine::render
