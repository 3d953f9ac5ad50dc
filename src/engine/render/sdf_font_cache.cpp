/*
 * Saves a built font as one flat file and restores it, so a start can skip rendering the glyphs.
 * Write serialises the font behind a 32-byte header and hands the bytes to WriteWholeFile; Read
 * goes the other way through ReadFile, the header checks, the checksum and then the fields one by
 * one. The two must put and get the same fields in the same order and types, since nothing in the
 * file describes its layout. A change to that layout needs a new kMagic. Both first clear away the
 * partial files of dead writers.
 */
#include "engine/render/sdf_font_cache.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <set>
#include <system_error>
#include <type_traits>

#include "engine/core/file_write.hpp"
#include "engine/core/log.hpp"

namespace engine::render {
namespace {

namespace fs = std::filesystem;

// Changes whenever the file layout or the way fonts are built changes, so old files miss.
constexpr char kMagic[8] = {'S', 'H', 'S', 'D', 'F', 'C', '0', '3'};
// Read compares the stored count with this 1,048,576 before its glyph loop, so a nonsense count
// ends as a miss and not as a long loop.
constexpr std::uint32_t kMostGlyphs = 1u << 20;

// The header: the magic, the key, the size of the rest and its checksum.
struct Header {
    char magic[sizeof kMagic];
    std::uint64_t key;
    // Counts only the bytes after the header: a file of 1,032 bytes must say 1,000 here.
    std::uint64_t payloadSize;
    std::uint64_t checksum;
};
// The header is copied as raw bytes both ways, so its size is part of the format: 8 bytes of magic
// and three 8-byte numbers, with no padding between them.
static_assert(std::is_trivially_copyable_v<Header> && sizeof(Header) == 32);
// No font of the largest atlas and the most glyphs comes near this.
constexpr std::uint64_t kMostPayload = std::uint64_t{256} << 20;

// A checksum of the payload, eight bytes at a step so that a large atlas costs well under a
// millisecond: catches torn writes and flipped bits, not tampering.
std::uint64_t Checksum(const char* data, std::size_t size) {
    // Mixing the size into the start value makes the result depend on the length as well as on the
    // bytes.
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ size;
    std::size_t at = 0;
    // For 20 bytes this takes two words, at 0 and 8, and leaves bytes 16 to 19 to the loop below.
    for (; at + 8 <= size; at += 8) {
        std::uint64_t word;
        // Copied and not read through a cast pointer, because data + at need not be aligned for a
        // 64-bit value.
        std::memcpy(&word, data + at, 8);
        h = (h ^ word) * 0x100000001B3ull;
        // Multiplication carries changes only towards the higher bits; the shift brings them back
        // down, so the low bits depend on them too.
        h ^= h >> 29;
    }
    for (; at < size; ++at) h = (h ^ static_cast<unsigned char>(data[at])) * 0x100000001B3ull;
    return h ^ (h >> 32);
}

// 64-bit FNV-1a: a stable hash, the same in every run and build.
class Hash {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001B3ull;
    }
    // Hashes the value's bytes in memory, so its type counts: the same number as 32 and as 64 bits
    // gives different hashes. Key casts where a type could differ between platforms.
    template <typename T>
    void Add(const T& value) requires std::is_arithmetic_v<T> {
        Add(&value, sizeof value);
    }
    void Add(const std::string& text) {
        // The length goes in first so that neighbouring strings keep their borders: "ab" then "c"
        // does not feed the same bytes as "a" then "bc".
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
    template <typename T>
    void Put(const T& value) requires std::is_trivially_copyable_v<T> {
        const auto* bytes = reinterpret_cast<const char*>(&value);
        out_.insert(out_.end(), bytes, bytes + sizeof value);
    }
    // Puts no length in front of the bytes; the reader has to know it from elsewhere, as Read does
    // from the atlas width and height.
    void Put(const std::vector<std::uint8_t>& bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
    std::vector<char>& bytes() { return out_; }

private:
    std::vector<char> out_;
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
    // The size is checked against what is left before anything is allocated, so a wrong one cannot
    // ask for a huge buffer.
    bool Get(std::vector<std::uint8_t>& bytes, std::size_t size) {
        if (!Has(size)) return false;
        bytes.assign(data_.begin() + static_cast<std::ptrdiff_t>(at_),
                     data_.begin() + static_cast<std::ptrdiff_t>(at_ + size));
        at_ += size;
        return true;
    }
    // True only if no read failed and nothing is left over, so surplus bytes count as damage too.
    bool AtEnd() const { return ok_ && at_ == data_.size(); }

private:
    bool Has(std::size_t size) {
        // Compares with the remainder because at_ + size could overflow; at_ never passes the end,
        // so the subtraction cannot wrap. Once ok_ is false it stays false, which lets callers
        // chain reads and test once.
        ok_ = ok_ && size <= data_.size() - at_;
        return ok_;
    }
    std::vector<char> data_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

bool SideUpTo(int value, int most) { return value > 0 && value <= most; }

// Closes a descriptor on every path out.
struct Descriptor {
    // Negative when open failed; the destructor then has nothing to close.
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Reads exactly `size` bytes; false on an error or an early end.
bool ReadExactly(const CacheFileCalls& calls, int fd, char* into, std::size_t size) {
    // A read may return fewer bytes than asked, so the loop moves on by what came. An interrupted
    // call is tried again, while 0, the end of the file, is a failure because bytes are still due.
    while (size > 0) {
        const ssize_t got = calls.read(fd, into, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        into += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace

CacheFileCalls CacheFileCalls::System() { return {::read, ::write}; }

// Only a regular file is read, its header before anything else: a pipe, a device or a folder
// in the file's place, a size that does not match the header, is a miss without reading on.
std::vector<char> SdfFontCache::ReadFile(const fs::path& file) const {
    // Opening a pipe for reading would wait for a writer; O_NONBLOCK returns at once, and the file
    // type is then checked on the open descriptor, so it is the opened file that is judged.
    const Descriptor in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    struct stat status {};
    if (in.fd < 0 || ::fstat(in.fd, &status) != 0 || !S_ISREG(status.st_mode)) return {};
    Header header{};
    // The order matters: the size test comes first so the subtraction in the last test cannot wrap
    // below zero, and the payload limit holds before the buffer is allocated.
    if (static_cast<std::uint64_t>(status.st_size) < sizeof header ||
        !ReadExactly(calls_, in.fd, reinterpret_cast<char*>(&header), sizeof header) ||
        std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.payloadSize > kMostPayload ||
        header.payloadSize != static_cast<std::uint64_t>(status.st_size) - sizeof header) {
        return {};
    }
    // The header stays at the front of the result, as Read takes the key and the checksum from it.
    std::vector<char> bytes(sizeof header + header.payloadSize);
    std::memcpy(bytes.data(), &header, sizeof header);
    if (!ReadExactly(calls_, in.fd, bytes.data() + sizeof header, header.payloadSize)) return {};
    return bytes;
}

void SdfFontCache::RemoveLeftovers(const fs::path& file) const {
    const std::string prefix = file.filename().string() + ".part-";
    std::error_code error;
    // A folder that does not exist sets the error and the loop does not run, which is the normal
    // case before the first Write.
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        // "<pid>" or "<pid>-<n>"
        const std::string rest = name.substr(prefix.size());
        const std::string digits = rest.substr(0, rest.find('-'));
        // At most nine digits, so the largest value, 999999999, fits a 32-bit pid and stol cannot
        // throw.
        const bool number = !digits.empty() && digits.size() <= 9 &&
                            digits.find_first_not_of("0123456789") == std::string::npos;
        if (!number) continue;
        const pid_t writer = static_cast<pid_t>(std::stol(digits));
        // Signal 0 sends nothing and only asks whether the process exists. Any other error, such
        // as EPERM for another user's process, means it may be running, so its file stays.
        if (::kill(writer, 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

std::uint64_t SdfFontCache::Key(const std::vector<FontFace>& faces, const std::u32string& codepoints,
                                const SdfFontOptions& options) {
    Hash hash;
    hash.Add(std::string(kMagic, sizeof kMagic));
    // Faces are hashed in their given order, because an earlier face wins when several have a
    // glyph.
    for (const FontFace& face : faces) {
        hash.Add(face.path);
        hash.Add(face.index);
        // With an error code these calls return fixed values on failure instead of throwing, so an
        // unreadable face still yields a key.
        std::error_code error;
        hash.Add(static_cast<std::uint64_t>(fs::file_size(face.path, error)));
        hash.Add(static_cast<std::int64_t>(fs::last_write_time(face.path, error).time_since_epoch().count()));
    }
    // Sorted and without duplicates, so "abba" and "ab" give the same key: neither order nor
    // repetition changes which characters are asked for.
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
        // Slashes and dots are replaced as well, so the file lies directly in folder_: "a/b.c"
        // becomes "a_b_c.sdfcache". The cast is needed because isalnum is undefined for negative
        // char values.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    }
    return folder_ / (file + ".sdfcache");
}

std::shared_ptr<SdfFont> SdfFontCache::Read(const std::string& name, std::optional<std::uint64_t> key) const {
    const auto started = std::chrono::steady_clock::now();
    const fs::path file = FileFor(name);
    RemoveLeftovers(file);
    std::vector<char> bytes = ReadFile(file);
    Header header{};
    if (bytes.size() < sizeof header) return nullptr;
    std::memcpy(&header, bytes.data(), sizeof header);
    // A different key is the ordinary sign of changed inputs, so this miss logs nothing, unlike
    // damage.
    if (key && header.key != *key) return nullptr;
    if (header.checksum != Checksum(bytes.data() + sizeof header, bytes.size() - sizeof header)) {
        Log::Warning(Log::Format("font ", name, ": the stored copy is damaged; building it again"));
        return nullptr;
    }
    // The bytes move into the reader here; the header was copied out before, and the reader steps
    // over it to reach the payload.
    Reader in(std::move(bytes));
    Header skipped{};
    in.Get(skipped);
    // The constructor is private and open to this class as a friend, which make_shared could not
    // use.
    std::shared_ptr<SdfFont> font(new SdfFont());
    font->name_ = name;
    std::uint32_t glyphCount = 0;
    // Must follow the order of Write. The chain stops at the first failed read, and the glyph
    // count is used only after passing its limit.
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
    // Both sides must be from 1 to the atlas limit stored with the font before they are
    // multiplied, so no negative number turns into a huge size. A 512 by 256 atlas must then be
    // followed by exactly 131,072 bytes.
    ok = ok && in.Get(width) && in.Get(height) && SideUpTo(width, most) && SideUpTo(height, most) &&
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
    const fs::path file = FileFor(font.name_);
    Writer out;
    // Reserves the header's place; its size and checksum are known only once the payload is
    // complete, and it is copied over this blank at the end.
    out.Put(Header{});
    out.Put(font.options_);
    out.Put(font.ascender_);
    out.Put(font.descender_);
    out.Put(font.lineHeight_);
    out.Put(font.replacement_);
    out.Put(static_cast<std::uint32_t>(font.glyphs_.size()));
    // The map's order is unspecified, so equal fonts may give different bytes; Read does not
    // depend on the order.
    for (const auto& [codepoint, glyph] : font.glyphs_) {
        out.Put(codepoint);
        out.Put(glyph);
    }
    out.Put(font.atlas_->Width());
    out.Put(font.atlas_->Height());
    out.Put(font.atlas_->Pixels());
    std::vector<char>& bytes = out.bytes();
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.key = key;
    header.payloadSize = bytes.size() - sizeof header;
    header.checksum = Checksum(bytes.data() + sizeof header, header.payloadSize);
    std::memcpy(bytes.data(), &header, sizeof header);

    std::error_code error;
    // An existing folder is no error. A failure here skips the writing and shares the one warning
    // below.
    fs::create_directories(folder_, error);
    if (!error) {
        RemoveLeftovers(file);
        error = WriteWholeFile(file, bytes, Placement::Replace, calls_.write);
    }
    if (error) {
        Log::Warning(Log::Format("font ", font.name_, ": cannot store a copy in ", folder_.string(), ": ",
                                 error.message()));
    }
}

}  // namespace engine::render
