#include "engine/render/sdf_font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <iterator>
#include <set>
#include <thread>

#include "engine/core/log.hpp"

namespace engine::render {
namespace {

constexpr int kGap = 2;  // empty pixels between glyphs in the atlas

struct RenderedGlyph {
    char32_t codepoint = 0;
    int width = 0, rows = 0;  // distance field size in pixels
    int left = 0, top = 0;    // its top-left corner from the pen, pixels, y up
    float advance = 0.0f;     // pixels
    std::vector<std::uint8_t> field;
    int x = 0, y = 0;         // place in the atlas, from the top-left
};

std::string CodepointName(char32_t codepoint) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codepoint));
    return text;
}

// The FreeType library and the opened faces, in order of preference.
class FaceSet {
public:
    FaceSet(const std::vector<FontFace>& faces, const SdfFontOptions& options) : pixelSize_(options.pixelSize) {
        if (FT_Init_FreeType(&library_) != 0) return;
        // Rendering to a bitmap first and then to a distance field uses FreeType's
        // bitmap converter, which copes with overlapping contours (common in CJK faces).
        FT_UInt spread = static_cast<FT_UInt>(options.spread);
        FT_Property_Set(library_, "bsdf", "spread", &spread);
        for (const FontFace& source : faces) {
            FT_Face face = nullptr;
            if (FT_New_Face(library_, source.path.c_str(), source.index, &face) != 0) {
                failed_.push_back(source);
                continue;
            }
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize_));
            faces_.push_back(face);
            opened_.push_back(source);
        }
    }
    ~FaceSet() {
        for (FT_Face face : faces_) FT_Done_Face(face);
        if (library_) FT_Done_FreeType(library_);
    }
    FaceSet(const FaceSet&) = delete;
    FaceSet& operator=(const FaceSet&) = delete;

    bool Empty() const { return faces_.empty(); }
    FT_Face Primary() const { return faces_.front(); }
    const std::vector<FontFace>& Opened() const { return opened_; }
    const std::vector<FontFace>& Failed() const { return failed_; }

    std::optional<RenderedGlyph> Render(char32_t codepoint) const {
        for (FT_Face face : faces_) {
            const FT_UInt index = FT_Get_Char_Index(face, codepoint);
            if (index == 0) continue;
            if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING) != 0) continue;
            FT_GlyphSlot slot = face->glyph;
            RenderedGlyph glyph;
            glyph.codepoint = codepoint;
            glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
            const bool drawn = slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_points > 0 &&
                               FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 &&
                               FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) == 0;
            if (drawn) Copy(slot, glyph);
            return glyph;
        }
        return std::nullopt;
    }

private:
    static void Copy(FT_GlyphSlot slot, RenderedGlyph& glyph) {
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.width = static_cast<int>(bitmap.width);
        glyph.rows = static_cast<int>(bitmap.rows);
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.field.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
        for (int row = 0; row < glyph.rows; ++row) {
            // A negative pitch stores the rows from the bottom up.
            const int source = bitmap.pitch >= 0 ? row : glyph.rows - 1 - row;
            const std::uint8_t* line = bitmap.buffer + static_cast<std::ptrdiff_t>(source) * std::abs(bitmap.pitch);
            std::copy(line, line + glyph.width, glyph.field.begin() + static_cast<std::ptrdiff_t>(row) * glyph.width);
        }
    }

    FT_Library library_ = nullptr;
    std::vector<FT_Face> faces_;
    std::vector<FontFace> opened_;
    std::vector<FontFace> failed_;
    int pixelSize_;
};

struct RenderedSet {
    std::vector<RenderedGlyph> glyphs;
    std::vector<char32_t> missing;
};

// Distance fields cost about two milliseconds per CJK glyph, so the code points are
// shared out to worker threads, each with its own FreeType library (FreeType objects
// are not shared between threads). Results keep the order of `wanted`.
RenderedSet RenderAll(const std::vector<FontFace>& faces, const std::u32string& wanted,
                      const SdfFontOptions& options) {
    const std::size_t workers =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, std::max<std::size_t>(wanted.size() / 32, 1));
    std::vector<RenderedSet> parts(std::min<std::size_t>(workers, 8));
    const std::size_t chunk = (wanted.size() + parts.size() - 1) / parts.size();
    auto work = [&](std::size_t part) {
        const FaceSet set(faces, options);
        const std::size_t end = std::min(wanted.size(), (part + 1) * chunk);
        for (std::size_t i = part * chunk; i < end; ++i) {
            if (auto glyph = set.Render(wanted[i])) parts[part].glyphs.push_back(std::move(*glyph));
            else parts[part].missing.push_back(wanted[i]);
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t part = 1; part < parts.size(); ++part) threads.emplace_back(work, part);
    work(0);
    for (auto& thread : threads) thread.join();
    RenderedSet all;
    for (auto& part : parts) {
        std::move(part.glyphs.begin(), part.glyphs.end(), std::back_inserter(all.glyphs));
        all.missing.insert(all.missing.end(), part.missing.begin(), part.missing.end());
    }
    return all;
}

// Atlas sides are kept to multiples of this, so the first mipmap levels halve evenly.
constexpr int kSideStep = 4;

int RoundUp(int value, int step) { return (value + step - 1) / step * step; }

// Shelf packing, tallest first, into rows of `width`. Returns the atlas height the glyphs
// need, or 0 when over `maxSize`.
int Pack(std::vector<RenderedGlyph>& glyphs, int width, int maxSize) {
    std::vector<RenderedGlyph*> order;
    for (auto& glyph : glyphs) order.push_back(&glyph);
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->rows > b->rows; });
    int x = kGap, y = kGap, shelf = 0;
    for (RenderedGlyph* glyph : order) {
        if (glyph->width == 0) continue;
        if (x + glyph->width + kGap > width) {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        glyph->x = x;
        glyph->y = y;
        x += glyph->width + kGap;
        shelf = std::max(shelf, glyph->rows);
    }
    const int height = RoundUp(y + shelf + kGap, kSideStep);
    return height <= maxSize ? height : 0;
}

// The atlas sized to its glyphs: of the widths from the square root of their area to half as
// much again, the one whose packing leaves the smallest atlas. Returns {0, 0} when even the
// largest atlas cannot hold them; the glyphs keep the places of the chosen packing.
glm::ivec2 PackSmallest(std::vector<RenderedGlyph>& glyphs, int maxSize) {
    long area = 0;
    int widest = 0;
    for (const auto& glyph : glyphs) {
        area += static_cast<long>(glyph.width + kGap) * (glyph.rows + kGap);
        widest = std::max(widest, glyph.width + 2 * kGap);
    }
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area))));
    const int first = std::min(RoundUp(std::max({side, widest, kSideStep}), kSideStep), maxSize);
    const int last = std::min(first + first / 2, maxSize);
    glm::ivec2 best{0, 0};
    for (int width = first; width <= last; width += kSideStep) {
        const int height = Pack(glyphs, width, maxSize);
        if (height > 0 && (best.x == 0 || static_cast<long>(width) * height < static_cast<long>(best.x) * best.y)) {
            best = {width, height};
        }
    }
    if (best.x > 0) Pack(glyphs, best.x, maxSize);
    return best;
}

std::u32string WithStandardSet(const std::u32string& codepoints) {
    std::set<char32_t> all(codepoints.begin(), codepoints.end());
    for (char32_t c = 0x20; c < 0x7F; ++c) all.insert(c);
    for (char32_t c = 0xA0; c <= 0xFF; ++c) all.insert(c);
    for (char32_t c : std::u32string_view(U"\u2013\u2014\u2018\u2019\u201C\u201D\u2022\u2026\u00B7\uFFFD")) all.insert(c);
    all.erase(U'\n');
    all.erase(U'\r');
    return std::u32string(all.begin(), all.end());
}

}  // namespace

float SdfFont::FieldPerEm() const {
    // A stored value v means a distance of (v - 0.5) * 2 * spread pixels.
    return static_cast<float>(options_.pixelSize) / (2.0f * static_cast<float>(options_.spread));
}

void SdfFont::SetAtlas(int width, int height, std::vector<std::uint8_t> field) {
    atlas_ = std::make_shared<Texture>(width, height, std::move(field), Sampling{true, true, false});
}

const Glyph* SdfFont::Find(char32_t codepoint) const {
    const auto found = glyphs_.find(codepoint);
    return found == glyphs_.end() ? nullptr : &found->second;
}

std::shared_ptr<SdfFont> SdfFont::Build(std::string name, const std::vector<FontFace>& faces,
                                        const std::u32string& codepoints, const SdfFontOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    const std::u32string wanted = WithStandardSet(codepoints);
    SdfFontOptions chosen = options;
    // Too many glyphs for the largest atlas: render smaller until they fit.
    for (;;) {
        const FaceSet set(faces, chosen);
        for (const FontFace& face : set.Failed()) {
            Log::Warning(Log::Format("font ", name, ": cannot open ", face.path, " face ", face.index));
        }
        if (set.Empty()) {
            Log::Error(Log::Format("font ", name, ": no font file could be opened; text in it stays empty"));
            return nullptr;
        }
        RenderedSet result = RenderAll(set.Opened(), wanted, chosen);
        std::vector<RenderedGlyph>& rendered = result.glyphs;
        const std::vector<char32_t>& missing = result.missing;
        const glm::ivec2 size = PackSmallest(rendered, chosen.maxAtlasSize);
        const int width = size.x, height = size.y;
        if (height == 0) {
            if (chosen.pixelSize > 12) {
                chosen.pixelSize = chosen.pixelSize * 4 / 5;
                chosen.spread = std::max(2, chosen.spread * 4 / 5);
                continue;
            }
            Log::Error(Log::Format("font ", name, ": ", rendered.size(), " glyphs do not fit one atlas"));
            return nullptr;
        }

        std::shared_ptr<SdfFont> font(new SdfFont());
        font->name_ = std::move(name);
        font->options_ = chosen;
        const float em = static_cast<float>(chosen.pixelSize);
        const FT_Size_Metrics& metrics = set.Primary()->size->metrics;
        font->ascender_ = static_cast<float>(metrics.ascender) / 64.0f / em;
        font->descender_ = static_cast<float>(metrics.descender) / 64.0f / em;
        font->lineHeight_ = static_cast<float>(metrics.height) / 64.0f / em;

        std::vector<std::uint8_t> atlas(static_cast<std::size_t>(width) * height, 0);
        const glm::vec2 atlasSize(width, height);
        for (const auto& r : rendered) {
            for (int row = 0; row < r.rows; ++row) {
                std::copy_n(r.field.begin() + static_cast<std::ptrdiff_t>(row) * r.width, r.width,
                            atlas.begin() + static_cast<std::ptrdiff_t>(r.y + row) * width + r.x);
            }
            Glyph glyph;
            glyph.advance = r.advance / em;
            glyph.quadMin = glm::vec2(r.left, r.top - r.rows) / em;
            glyph.quadMax = glm::vec2(r.left + r.width, r.top) / em;
            // Texture rows run from the top, and v = 0 is the bottom row.
            glyph.uvMin = glm::vec2(r.x, height - (r.y + r.rows)) / atlasSize;
            glyph.uvMax = glm::vec2(r.x + r.width, height - r.y) / atlasSize;
            font->glyphs_[r.codepoint] = glyph;
        }
        const Glyph* replacement = font->Find(U'\uFFFD');
        if (!replacement) replacement = font->Find(U'?');
        if (replacement) font->replacement_ = *replacement;
        font->SetAtlas(width, height, std::move(atlas));

        if (!missing.empty()) {
            Log::Warning(Log::Format("font ", font->name_, ": no glyph for ", missing.size(), " characters (first ",
                                     CodepointName(missing.front()), ")"));
        }
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                              started).count();
        Log::Info(Log::Format("font ", font->name_, ": ", font->glyphs_.size(), " glyphs, atlas ", width, "x",
                              height, " at ", chosen.pixelSize, " px, ", ms, " ms"));
        return font;
    }
}

}  // namespace engine::render
