#include "engine/render/picture_cache.hpp"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <elf.h>
#include <link.h>
#endif

#include "engine/core/log.hpp"

namespace engine::render {
namespace {

constexpr std::array<char, 8> kMagic{'S', 'H', 'P', 'I', 'C', 'T', '0', '1'};
// Bounds what a header can make Read allocate: at most 8192 x 8192 x 4 bytes, which is 256 MiB.
constexpr int kLargestSide = 8192;

// The GNU build id of the program itself: it changes with every change of its code. Empty
// where there is none (a browser, whose page hands the program a stamp of its own).
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
int FindBuildId(dl_phdr_info* info, std::size_t, void* out) {
    // `out` is the string that BuildId hands to dl_iterate_phdr.
    auto& id = *static_cast<std::string*>(out);
    for (int h = 0; h < info->dlpi_phnum; ++h) {
        const ElfW(Phdr)& header = info->dlpi_phdr[h];
        if (header.p_type != PT_NOTE) continue;
        const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + header.p_vaddr);
        const auto* end = at + header.p_memsz;
        // A note is a header, a name and a descriptor, the last two padded to 4 bytes: a length of
        // 5 takes up 8, a length of 20 stays 20.
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
            const auto* name = at + sizeof(ElfW(Nhdr));
            const auto* desc = name + ((note->n_namesz + 3u) & ~3u);
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0 &&
                desc + note->n_descsz <= end) {
                id.assign(reinterpret_cast<const char*>(desc), note->n_descsz);
                // Any non-zero result ends the walk of dl_iterate_phdr.
                return 1;
            }
            at = desc + ((note->n_descsz + 3u) & ~3u);
        }
    }
    return 1;  // the first object is the program; its libraries do not count
}
#endif

std::string BuildId() {
    std::string found;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    dl_iterate_phdr(FindBuildId, &found);
#endif
    return found;
}

// Raw bytes in the machine's own order, which suffices because a file is only accepted by the
// build that wrote it. A short read gives false.
template <typename T>
bool ReadValue(std::istream& in, T& value) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof(T)));
}

template <typename T>
void WriteValue(std::ostream& out, const T& value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof(T));
}

// Paints the picture, saying which and how long it took when the log shows its details.
Image PaintNamed(const std::string& name, const std::function<Image()>& paint) {
    const auto start = std::chrono::steady_clock::now();
    Image painted = paint();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    Log::Info(Log::Format("picture ", name, " painted, ", static_cast<int>(took.count() + 0.5), " ms"));
    return painted;
}

}  // namespace

PictureCache::PictureCache() : stamp_(BuildId()) {}

Image PictureCache::Get(const std::string& name, const std::function<Image()>& paint) const {
    if (stamp_.empty()) return PaintNamed(name, paint);
    if (folder_) {
        if (auto stored = Read(FileFor(name))) return std::move(*stored);
    }
    if (seed_) {
        if (auto seeded = Read(FileIn(*seed_, name))) return std::move(*seeded);
    }
    Image painted = PaintNamed(name, paint);
    if (folder_) Write(FileFor(name), painted);
    return painted;
}

void PictureCache::Keep(const std::string& name, const std::function<Image()>& paint) const {
    if (stamp_.empty() || !folder_) return;
    if (keepsLater_) {
        record_->waiting.emplace_back(name, paint);
        return;
    }
    KeepNow(name, paint);
}

bool PictureCache::KeepOneWaiting() {
    while (!record_->waiting.empty()) {
        const auto [name, paint] = std::move(record_->waiting.front());
        record_->waiting.pop_front();
        if (KeepNow(name, paint)) return true;
    }
    return false;
}

bool PictureCache::KeepNow(const std::string& name, const std::function<Image()>& paint) const {
    if (Holds(FileFor(name)) || (seed_ && Holds(FileIn(*seed_, name)))) return false;
    Write(FileFor(name), PaintNamed(name, paint));
    return true;
}

std::shared_ptr<Texture> PictureCache::TextureWhenShown(const std::string& name, glm::ivec2 size,
                                                       std::function<Image()> paint, Sampling sampling) const {
    Keep(name, paint);
    // The folders stay as they are for the rest of the run: a copy of the cache reads the same,
    // and what it stores counts in Writes as the cache's own.
    return std::make_shared<Texture>(size.x, size.y, [cache = *this, name, paint = std::move(paint)] {
        return cache.Get(name, paint);
    }, sampling);
}

std::filesystem::path PictureCache::FileFor(const std::string& name) const {
    return FileIn(folder_.value_or(std::filesystem::path{}), name);
}

// A name such as "oak/12x8" becomes "oak_12x8.picture". Slashes and dots are replaced too, so the
// file lies directly in `folder`.
std::filesystem::path PictureCache::FileIn(const std::filesystem::path& folder, const std::string& name) {
    std::string safe = name;
    for (char& c : safe) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!plain) c = '_';
    }
    return folder / (safe + ".picture");
}

// The file: magic, the stamp's length and bytes, width, height, then the RGBA rows. The
// header gives the picture's size when it is this build's and the size is sensible.
std::optional<glm::ivec2> PictureCache::ReadHeader(std::istream& in) const {
    std::array<char, kMagic.size()> magic{};
    std::uint32_t idLength = 0;
    if (!in.read(magic.data(), magic.size()) || magic != kMagic || !ReadValue(in, idLength) ||
        idLength != stamp_.size()) {
        return std::nullopt;
    }
    std::string id(idLength, '\0');
    std::int32_t width = 0, height = 0;
    if (!in.read(id.data(), idLength) || id != stamp_ || !ReadValue(in, width) || !ReadValue(in, height) ||
        width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) {
        return std::nullopt;
    }
    return glm::ivec2(width, height);
}

// A whole file of this build: its header, and exactly as many bytes after it as its rows take.
bool PictureCache::Holds(const std::filesystem::path& file) const {
    std::ifstream in(file, std::ios::binary);
    const auto size = in ? ReadHeader(in) : std::nullopt;
    if (!size) return false;
    const auto header = static_cast<std::uintmax_t>(in.tellg());
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(file, error);
    return !error && bytes == header + static_cast<std::uintmax_t>(size->x) * static_cast<std::uintmax_t>(size->y) * 4;
}

std::optional<Image> PictureCache::Read(const std::filesystem::path& file) const {
    std::ifstream in(file, std::ios::binary);
    const auto size = in ? ReadHeader(in) : std::nullopt;
    if (!size) return std::nullopt;
    Image image(size->x, size->y);
    const auto bytes = static_cast<std::streamsize>(size->x) * size->y * 4;
    // The peek refuses a file with bytes left over, the same rule that Holds checks by length.
    if (!in.read(reinterpret_cast<char*>(image.Bytes()), bytes) || in.peek() != std::char_traits<char>::eof()) {
        return std::nullopt;
    }
    return image;
}

// Written beside its place and renamed over it, so a reader never sees half a picture.
void PictureCache::Write(const std::filesystem::path& file, const Image& image) const {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(kMagic.data(), kMagic.size());
        WriteValue(out, static_cast<std::uint32_t>(stamp_.size()));
        out.write(stamp_.data(), static_cast<std::streamsize>(stamp_.size()));
        WriteValue(out, static_cast<std::int32_t>(image.Width()));
        WriteValue(out, static_cast<std::int32_t>(image.Height()));
        out.write(reinterpret_cast<const char*>(image.Bytes()),
                  static_cast<std::streamsize>(image.Width()) * image.Height() * 4);
        if (out.flush()) {
            out.close();
            std::filesystem::rename(partial, file, error);
            if (!error) {
                ++record_->writes;
                return;
            }
        }
    }
    std::filesystem::remove(partial, error);
    if (!record_->warned) Log::Warning(Log::Format("could not keep the painted pictures in ", file.parent_path().string()));
    record_->warned = true;
}

}  // namespace engine::render
