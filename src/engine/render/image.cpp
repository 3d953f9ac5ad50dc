/*
 * Keeps RGBA8 pixels in memory and moves them to and from PNG through libpng's simplified
 * interface. Saving encodes to memory first and then writes the file in one go, while both ways of
 * loading only begin the read themselves and leave the rest to FinishRead. Failures come back as
 * an empty vector, nullopt or false.
 */
#include "engine/render/image.hpp"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/file_write.hpp"
#include "engine/core/log.hpp"

namespace engine::render {
namespace {

std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

png_image DescribeRgba(const Image& image) {
    // libpng requires the struct to be zeroed and its version set before use.
    png_image description{};
    description.version = PNG_IMAGE_VERSION;
    description.width = static_cast<png_uint_32>(image.Width());
    description.height = static_cast<png_uint_32>(image.Height());
    description.format = PNG_FORMAT_RGBA;
    return description;
}

}  // namespace

Rgba8 ToRgba8(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

// Turns 128 into about 0.502; ToRgba8 rounds such a value back to the same byte.
Color ToColor(Rgba8 pixel) {
    return Color(pixel.r, pixel.g, pixel.b, pixel.a) / 255.0f;
}

// Negative sizes become 0, which gives an empty image. The product is taken in size_t, so large
// sizes do not overflow int, and it relies on width_ and height_ being declared before pixels_.
Image::Image(int width, int height, Rgba8 fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

// Works because Rgba8 is four one-byte members without padding, in the order PNG_FORMAT_RGBA
// expects.
const std::uint8_t* Image::Bytes() const { return reinterpret_cast<const std::uint8_t*>(pixels_.data()); }
std::uint8_t* Image::Bytes() { return reinterpret_cast<std::uint8_t*>(pixels_.data()); }

void Image::FlipRows() {
    // Swaps rows from the outside in. With height 3, rows 0 and 2 change places and row 1 stays;
    // with height 0, bottom is -1 and the loop does not run.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels_.begin() + static_cast<std::ptrdiff_t>(Index(0, top)),
                         pixels_.begin() + static_cast<std::ptrdiff_t>(Index(0, top + 1)),
                         pixels_.begin() + static_cast<std::ptrdiff_t>(Index(0, bottom)));
    }
}

std::vector<std::uint8_t> EncodePng(const Image& image) {
    // Returns without a log line, unlike a failed encoding.
    if (image.Empty()) return {};
    png_image description = DescribeRgba(image);
    png_alloc_size_t size = 0;
    std::vector<std::uint8_t> bytes;
    // The first call measures, the second writes.
    bool written = png_image_write_to_memory(&description, nullptr, &size, 0, image.Bytes(), 0, nullptr);
    if (written) {
        // The buffer must have the measured size before the second call, which takes `size` as the
        // room available.
        bytes.resize(size);
        written = png_image_write_to_memory(&description, bytes.data(), &size, 0, image.Bytes(), 0, nullptr);
    }
    if (!written) {
        Log::Error(Log::Format("PNG encoding failed: ", description.message));
        png_image_free(&description);
        return {};
    }
    // The second call sets `size` to the bytes really written, so the vector is cut to exactly
    // those.
    bytes.resize(size);
    return bytes;
}

namespace {

// Completes a read begun on `description`; `begun` tells whether the header was understood.
std::optional<Image> FinishRead(png_image& description, bool begun, const std::string& source) {
    if (begun) {
        // Has to be set between begin and finish: libpng then converts whatever the file holds,
        // such as grey or palette pixels, to the four bytes of Rgba8. The zero stride below means
        // rows are packed without gaps.
        description.format = PNG_FORMAT_RGBA;
        Image image(static_cast<int>(description.width), static_cast<int>(description.height));
        if (png_image_finish_read(&description, nullptr, image.Bytes(), 0, nullptr)) return image;
    }
    Log::Warning(Log::Format("cannot read PNG ", source, ": ", description.message));
    // Releases what libpng still holds when a read stops halfway.
    png_image_free(&description);
    return std::nullopt;
}

}  // namespace

std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes) {
    png_image description{};
    description.version = PNG_IMAGE_VERSION;
    const bool begun = png_image_begin_read_from_memory(&description, bytes.data(), bytes.size()) != 0;
    return FinishRead(description, begun, "from memory");
}

bool SavePng(const Image& image, const std::string& path) {
    if (image.Empty()) {
        Log::Error(Log::Format("cannot save an empty image to ", path));
        return false;
    }
    const std::vector<std::uint8_t> bytes = EncodePng(image);
    // EncodePng has already logged the reason; this line adds the path.
    if (bytes.empty()) {
        Log::Error(Log::Format("cannot encode PNG ", path));
        return false;
    }
    // A new file renamed into place: a link at the name is replaced, never written through.
    const std::span<const char> data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // An error_code is true when it holds an error, so the branch is the failure case. `data` only
    // views `bytes`, which must live until the write returns.
    if (const std::error_code error = WriteWholeFile(path, data, Placement::Replace)) {
        Log::Error(Log::Format("cannot write PNG ", path, ": ", error.message()));
        return false;
    }
    return true;
}

std::optional<Image> LoadPng(const std::string& path) {
    png_image description{};
    description.version = PNG_IMAGE_VERSION;
    // A file that cannot be opened also ends up in FinishRead, which logs it with the path.
    const bool begun = png_image_begin_read_from_file(&description, path.c_str()) != 0;
    return FinishRead(description, begun, path);
}

}  // namespace engine::render
