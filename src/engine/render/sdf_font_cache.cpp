#include "engine/render/sdf_font_cache.hpp"

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <type_traits>

#include "engine/core/log.hpp"

namespace engine::render {
namespace {

namespace fs = std::filesystem;

// Changes whenever the file layout or the way fonts are built changes, so old files miss.
constexpr char kMagic[8] = {'S', 'H', 'S', 'D', 'F', 'C', '0', '1'};
constexpr std::uint32_t kMostGlyphs = 1u << 20;

// 64-bit FNV-1a: a stable hash, the same in every run and build.
class Hash {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001B3ull;
    }
    template <typename T>
    void Add(const T& value) requires std::is_arithmetic_v<T> {
        Add(&value, sizeof value);
    }
    void Add(const std::string& text) {
        Add(text.size());
        Add(text.data(), text.size());
    }
    std::uint64_t Value() const { return value_; }

private:
    std::uint64_t value_ = 0xCBF29CE484222325ull;
};

// Plain values in the machine's own byte order: the file never leaves the device.
class Writer {
public:
    explicit Writer(std::ostream& out) : out_(out) {}
    template <typename T>
    void Put(const T& value) requires std::is_trivially_copyable_v<T> {
        out_.write(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void Put(const std::vector<std::uint8_t>& bytes) {
        out_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::ostream& out_;
};

// Reads what Writer wrote; any read past the end leaves it failed, and every later read too.
class Reader {
public:
    explicit Reader(std::vector<char> data) : data_(std::move(data)) {}
    template <typename T>
    bool Get(T& value) requires std::is_trivially_copyable_v<T> {
        if (!Has(sizeof value)) return false;
        std::memcpy(&value, data_.data() + at_, sizeof value);
        at_ += sizeof value;
        return true;
    }
    bool Get(std::vector<std::uint8_t>& bytes, std::size_t size) {
        if (!Has(size)) return false;
        bytes.assign(data_.begin() + static_cast<std::ptrdiff_t>(at_),
                     data_.begin() + static_cast<std::ptrdiff_t>(at_ + size));
        at_ += size;
        return true;
    }
    bool AtEnd() const { return ok_ && at_ == data_.size(); }

private:
    bool Has(std::size_t size) {
        ok_ = ok_ && size <= data_.size() - at_;
        return ok_;
    }
    std::vector<char> data_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

bool PowerOfTwoUpTo(int value, int most) { return value > 0 && value <= most && (value & (value - 1)) == 0; }

std::vector<char> ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::uint64_t SdfFontCache::Key(const std::vector<FontFace>& faces, const std::u32string& codepoints,
                                const SdfFontOptions& options) {
    Hash hash;
    hash.Add(std::string(kMagic, sizeof kMagic));
    for (const FontFace& face : faces) {
        hash.Add(face.path);
        hash.Add(face.index);
        std::error_code error;
        hash.Add(static_cast<std::uint64_t>(fs::file_size(face.path, error)));
        hash.Add(static_cast<std::int64_t>(fs::last_write_time(face.path, error).time_since_epoch().count()));
    }
    const std::set<char32_t> unique(codepoints.begin(), codepoints.end());
    hash.Add(unique.size());
    for (char32_t c : unique) hash.Add(static_cast<std::uint32_t>(c));
    hash.Add(options.pixelSize);
    hash.Add(options.spread);
    hash.Add(options.maxAtlasSize);
    return hash.Value();
}

fs::path SdfFontCache::FileFor(const std::string& name) const {
    std::string file = name;
    for (char& c : file) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    }
    return folder_ / (file + ".sdfcache");
}

std::shared_ptr<SdfFont> SdfFontCache::Read(const std::string& name, std::optional<std::uint64_t> key) const {
    const auto started = std::chrono::steady_clock::now();
    Reader in(ReadWhole(FileFor(name)));
    char magic[sizeof kMagic] = {};
    std::uint64_t storedKey = 0;
    if (!in.Get(magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0 || !in.Get(storedKey) || (key && storedKey != *key)) {
        return nullptr;
    }
    std::shared_ptr<SdfFont> font(new SdfFont());
    font->name_ = name;
    std::uint32_t glyphCount = 0;
    bool ok = in.Get(font->options_) && in.Get(font->ascender_) && in.Get(font->descender_) &&
              in.Get(font->lineHeight_) && in.Get(font->replacement_) && in.Get(glyphCount) &&
              glyphCount <= kMostGlyphs;
    for (std::uint32_t i = 0; ok && i < glyphCount; ++i) {
        char32_t codepoint = 0;
        Glyph glyph;
        ok = in.Get(codepoint) && in.Get(glyph);
        font->glyphs_[codepoint] = glyph;
    }
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    const int most = font->options_.maxAtlasSize;
    ok = ok && in.Get(width) && in.Get(height) && PowerOfTwoUpTo(width, most) && PowerOfTwoUpTo(height, most) &&
         in.Get(pixels, static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) && in.AtEnd();
    if (!ok) {
        Log::Warning(Log::Format("font ", name, ": the stored copy is damaged; building it again"));
        return nullptr;
    }
    font->SetAtlas(width, height, std::move(pixels));
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    Log::Info(Log::Format("font ", name, ": ", font->glyphs_.size(), " glyphs read from the stored copy, ", ms, " ms"));
    return font;
}

void SdfFontCache::Write(const SdfFont& font, std::uint64_t key) const {
    // Written beside the final name first, then renamed over it: a reader sees the old file or the new one.
    const fs::path file = FileFor(font.name_);
    const fs::path part = file.string() + ".part-" + std::to_string(getpid());
    std::error_code error;
    fs::create_directories(folder_, error);
    if (!error) {
        std::ofstream stream(part, std::ios::binary | std::ios::trunc);
        Writer out(stream);
        out.Put(kMagic);
        out.Put(key);
        out.Put(font.options_);
        out.Put(font.ascender_);
        out.Put(font.descender_);
        out.Put(font.lineHeight_);
        out.Put(font.replacement_);
        out.Put(static_cast<std::uint32_t>(font.glyphs_.size()));
        for (const auto& [codepoint, glyph] : font.glyphs_) {
            out.Put(codepoint);
            out.Put(glyph);
        }
        out.Put(font.atlas_->Width());
        out.Put(font.atlas_->Height());
        out.Put(font.atlas_->Pixels());
        if (!stream.flush()) error = std::make_error_code(std::errc::io_error);
    }
    if (!error) fs::rename(part, file, error);
    if (error) {
        Log::Warning(Log::Format("font ", font.name_, ": cannot store a copy in ", folder_.string(), ": ",
                                 error.message()));
        fs::remove(part, error);
    }
}

}  // namespace engine::render
