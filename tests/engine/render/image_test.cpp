/*
 * Checks that pictures survive PNG encoding in memory and on disk, that bad input is refused with
 * one log line per call, and that the procedural painters give the expected values at chosen
 * pixels. The PNG and flip tests start from Checker, whose pixels differ by position, so a
 * shifted, flipped or dropped channel shows up.
 */
#include "engine/render/image.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/render/procedural.hpp"
#include "log_capture.hpp"

namespace engine::render {
namespace {

// Pixel (2, 3) is {80, 90, 255, 23}. Alpha varies too, so an encoder that drops or premultiplies
// it is caught. Red stays below 256 up to a width of 7, after which the cast wraps.
Image Checker(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.At(x, y) = {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 30),
                              static_cast<std::uint8_t>((x + y) % 2 ? 255 : 0), static_cast<std::uint8_t>(x * 10 + y)};
        }
    }
    return image;
}

bool SamePixels(const Image& a, const Image& b) {
    // Sizes are compared first, so that reading b with a's coordinates stays in range.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (!(a.At(x, y) == b.At(x, y))) return false;
    return true;
}

TEST(Png, EncodeDecodeAndFilesKeepEveryPixelAndAlpha) {
    const Image image = Checker(5, 7);
    const auto bytes = EncodePng(image);
    // A PNG starts with an 8-byte signature whose second byte is 'P'; the assertion also guards
    // the index below.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');
    const auto decoded = DecodePng(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(SamePixels(*decoded, image));

    const std::string path = ::testing::TempDir() + "render_image_test.png";
    ASSERT_TRUE(SavePng(image, path));
    const auto loaded = LoadPng(path);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(SamePixels(*loaded, image));
    std::remove(path.c_str());
}

TEST(Png, BadInputIsLoggedAndRefused) {
    testing::LogCapture log;
    const std::uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_FALSE(DecodePng(garbage));
    EXPECT_FALSE(LoadPng("/nonexistent/folder/picture.png"));
    EXPECT_FALSE(SavePng(Checker(2, 2), "/nonexistent/folder/picture.png"));
    EXPECT_FALSE(SavePng(Image(), ::testing::TempDir() + "empty.png"));
    // One line for each of the four refused calls above.
    EXPECT_EQ(log.lines.size(), 4u);
}

TEST(Image, FlipRowsSwapsTopAndBottom) {
    Image image = Checker(3, 4);
    const Image original = image;
    image.FlipRows();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(image.At(x, y), original.At(x, 3 - y));
}

TEST(Procedural, ValueNoiseIsDeterministicBoundedAndContinuous) {
    // Both start at the opposite end of the range, so the samples pull them apart.
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        const glm::vec2 p(static_cast<float>(i) * 0.137f, static_cast<float>(i % 37) * 0.291f);
        const float value = ValueNoise(p, 3);
        ASSERT_EQ(value, ValueNoise(p, 3));
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        // A step of 0.001 may move the value by at most 0.02, which rules out jumps between
        // neighbouring cells.
        EXPECT_NEAR(ValueNoise(p + glm::vec2(1e-3f, 0.0f), 3), value, 0.02f);
        const float fractal = FractalNoise(p, 4, 3);
        EXPECT_GE(fractal, 0.0f);
        EXPECT_LE(fractal, 1.0f);
    }
    // Noise that hovers around the middle would pass the checks above but not these two.
    EXPECT_LT(lowest, 0.15f);
    EXPECT_GT(highest, 0.85f);
    EXPECT_NE(ValueNoise({0.5f, 0.5f}, 1), ValueNoise({0.5f, 0.5f}, 2));
}

TEST(Procedural, RadialGradientRunsFromTheCentreToTheEdge) {
    const Color centre = ColorFromHex(0x1E6B6B), edge = ColorFromHex(0x0B1630);
    const Image image = RadialGradientImage(64, 64, centre, edge, 1.0f);
    // An even-sized picture has no pixel exactly at its centre, hence the tolerance.
    const Color middle = ToColor(image.At(32, 32));
    EXPECT_NEAR(middle.g, centre.g, 0.03f);
    EXPECT_EQ(image.At(0, 0), ToRgba8(edge));  // past the radius
    EXPECT_LT(ToColor(image.At(48, 32)).g, middle.g);
    // A transparent edge makes a soft contact shadow.
    const Image shadow = RadialGradientImage(32, 32, Color(0, 0, 0, 0.6f), Color(0, 0, 0, 0));
    // Full strength is 0.6 * 255 = 153, and this pixel is just off the centre.
    EXPECT_GT(shadow.At(16, 16).a, 140);
    EXPECT_EQ(shadow.At(0, 0).a, 0);
    EXPECT_LT(shadow.At(1, 16).a, 20);
}

TEST(Procedural, RoundedRectImageIsOpaqueInsideAndClearOutsideTheCorners) {
    const Image image = RoundedRectImage(100, 60, 20.0f, 2.0f, Color(1, 1, 1, 0.8f));
    // 0.8 * 255 = 204, the full alpha of the fill.
    EXPECT_EQ(image.At(50, 30).a, 204);
    EXPECT_EQ(image.At(1, 1).a, 0);    // cut corner
    EXPECT_GT(image.At(50, 0).a, 0);    // partly covered along the feathered edge
    EXPECT_LT(image.At(50, 0).a, 150);
    EXPECT_EQ(image.At(50, 3).a, 204);
}

TEST(Procedural, WoodHasLightAndDarkBands) {
    const Image wood = WoodImage(128, 128);
    float darkest = 1.0f, lightest = 0.0f;
    // Walks down one column, which has to cross the bands for the red values to spread.
    for (int y = 0; y < 128; ++y) {
        const float red = ToColor(wood.At(64, y)).r;
        darkest = std::min(darkest, red);
        lightest = std::max(lightest, red);
        EXPECT_EQ(wood.At(64, y).a, 255);
    }
    EXPECT_GT(lightest - darkest, 0.12f);
    EXPECT_GT(lightest, 0.7f);  // warm, light wood
}

}  // namespace
}  // namespace engine::render
