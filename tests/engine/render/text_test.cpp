/*
 * These tests follow text from UTF-8 bytes to a drawable mesh: bytes decode to code points, a
 * FontLibrary builds named fonts with a distance-field atlas, and the layout functions turn a
 * string and a font into metrics or glyph quads. Loading needs the characters to be registered
 * first, so the suite does that once on a shared library. Tests that define fonts of their own
 * work on a local library, which leaves the shared one unchanged for the others.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/render/font_library.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/render/utf8.hpp"
#include "log_capture.hpp"

namespace engine::render {
namespace {

// A collection file with several families in it, told apart by face index. It must be installed:
// the face test fails without it and does not skip.
constexpr const char* kCjkFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// One library for the suite: building the CJK atlases is the slow part.
class Fonts : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        library = new FontLibrary();
        // Registered before any test loads a font, since a loaded font is handed out again as it
        // is.
        library->AddCharacters("跳棋 輪到你了 轮到你了 選項 选项");
    }
    static void TearDownTestSuite() {
        delete library;
        library = nullptr;
    }
    // Static because gtest makes a new fixture object for each test, while the fonts must outlive
    // them all.
    static FontLibrary* library;
};
FontLibrary* Fonts::library = nullptr;

// Bytes, their code points with malformed bytes replaced and skipped, and whether they are
// well-formed UTF-8.
struct Utf8Case {
    // Built from a plain literal, so a case with a zero byte inside would be cut short there.
    std::string_view bytes;
    std::u32string replaced;
    std::u32string skipped;
    bool valid;
};

TEST(Utf8, DecodesAndReplacesOrSkipsMalformedBytes) {
    // Each malformed byte gives one U+FFFD of its own, so the four bytes of F4 90 80 80 give four.
    // After a bad lead byte decoding resumes at the very next byte, which is how the x after E8
    // survives. The literal "\xFF" "b" is split because a hex escape would take the b as another
    // digit.
    const Utf8Case cases[] = {
        {"A\xC3\xA9\xE8\xB7\xB3\xF0\x9F\x98\x80", U"A\u00E9\u8DF3\U0001F600", U"A\u00E9\u8DF3\U0001F600", true},
        {"", U"", U"", true},
        {"a\xFF" "b", U"a\uFFFDb", U"ab", false},
        {"\xE8\xB7", U"\uFFFD\uFFFD", U"", false},                       // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD", U"", false},                       // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", U"", false},             // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", U"", false},  // past U+10FFFF
        {"\xE8" "x\xB7\xB3", U"\uFFFDx\uFFFD\uFFFD", U"x", false},         // a lead byte without its tail
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.bytes), c.replaced) << c.bytes;
        EXPECT_EQ(DecodeUtf8(c.bytes, Malformed::Skip), c.skipped) << c.bytes;
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
    }
}

TEST(Utf8, EncodesEveryLengthAndDecodesItBack) {
    // The first and last code points of each encoded length: one byte ends at U+007F, two at
    // U+07FF, three at U+FFFF and four at U+10FFFF.
    const std::u32string text = U"\u0001\u007F\u0080\u07FF\u0800\u8DF3\uFFFF\U00010000\U0001F600\U0010FFFF";
    const std::string bytes = EncodeUtf8(text);
    // The first four code points take 1 + 1 + 2 + 2 = 6 bytes.
    EXPECT_EQ(bytes.substr(0, 6), "\x01\x7F\xC2\x80\xDF\xBF");
    EXPECT_EQ(EncodeUtf8(U"\u8DF3\U0001F600"), "\xE8\xB7\xB3\xF0\x9F\x98\x80");
    EXPECT_TRUE(IsValidUtf8(bytes));
    EXPECT_EQ(DecodeUtf8(bytes), text);
}

TEST_F(Fonts, TheThreeNamedFontsHoldLatinAndTheirChineseCharacters) {
    for (const char* name : {"English-SDF", "ChineseT-SDF", "ChineseS-SDF", "English-SDF-Bold"}) {
        const auto font = library->Load(name);
        ASSERT_TRUE(font) << name;
        EXPECT_EQ(library->Load(name), font) << "built once";
        // Both 輪 and 轮 are asked of every font, so a font must find the characters outside its own
        // script too.
        for (char32_t c : std::u32string(U"Sternhalma跳棋輪轮?")) {
            const Glyph* glyph = font->Find(c);
            ASSERT_TRUE(glyph) << name << " lacks U+" << std::hex << static_cast<unsigned>(c);
            // Glyph measures are in units of the font size; layout multiplies them by it.
            EXPECT_GT(glyph->advance, 0.1f);
            EXPECT_GT(glyph->quadMax.y, glyph->quadMin.y);
            EXPECT_GT(glyph->uvMax.x, glyph->uvMin.x);
        }
        // Only its presence is checked, as a space has no ink to give its quad a height.
        EXPECT_TRUE(font->Find(U' '));
        EXPECT_GT(font->Ascender(), 0.5f);
        EXPECT_LT(font->Descender(), 0.0f);
        EXPECT_GT(font->LineHeight(), 1.0f);
        ASSERT_TRUE(font->Atlas());
        EXPECT_EQ(font->Atlas()->Format(), TextureFormat::R8);
    }
}

// Each glyph has its own place in the atlas, and the atlas is little larger than its glyphs
// with the gaps between them (sides rounded up to powers of two waste a fifth of it or more).
TEST_F(Fonts, AtlasesHoldEachGlyphApartAndAreSizedToThem) {
    // Each character stands here once: a repeat would meet its own place again and fail the check
    // for overlap. A character in the atlas but not in this string would make the atlas look
    // wasteful below.
    std::u32string printed = DecodeUtf8("跳棋輪到你了轮選項选项");
    for (char32_t c = 0x21; c <= 0xFF; ++c) {
        // Leaves out U+007F to U+00A0: delete, the control codes and the no-break space, none of
        // which has ink.
        if (c < 0x7F || c > 0xA0) printed += c;
    }
    for (const char* name : {"English-SDF", "ChineseT-SDF-Bold"}) {
        SCOPED_TRACE(name);
        const auto font = library->Load(name);
        ASSERT_TRUE(font && font->Atlas());
        const glm::vec2 size(font->Atlas()->Width(), font->Atlas()->Height());
        struct Place {
            glm::ivec2 min, max;
        };
        std::vector<Place> places;
        double glyphArea = 0.0;
        for (char32_t c : printed) {
            const Glyph* glyph = font->Find(c);
            ASSERT_TRUE(glyph);
            // Texture coordinates times the atlas size give pixels; rounding removes the
            // floating-point error.
            const Place place{glm::ivec2(glm::round(glyph->uvMin * size)), glm::ivec2(glm::round(glyph->uvMax * size))};
            EXPECT_TRUE(place.min.x >= 0 && place.min.y >= 0 && place.max.x <= size.x && place.max.y <= size.y);
            for (const Place& other : places) {
                // Two rectangles are apart if one ends before the other starts on either axis.
                // Shared edges count as apart, because max is exclusive.
                const bool apart = place.max.x <= other.min.x || other.max.x <= place.min.x ||
                                   place.max.y <= other.min.y || other.max.y <= place.min.y;
                EXPECT_TRUE(apart) << "U+" << std::hex << static_cast<unsigned>(c);
            }
            places.push_back(place);
            const glm::vec2 pixels = place.max - place.min;
            // Two pixels more each way allow for the gaps, so a 20 x 30 glyph counts as 22 x 32 =
            // 704.
            glyphArea += (pixels.x + 2.0) * (pixels.y + 2.0);
        }
        // In other words, glyphs with their gaps fill more than 80% of the atlas.
        EXPECT_LT(size.x * size.y, 1.25 * glyphArea) << size.x << " x " << size.y;
    }
}

TEST_F(Fonts, ChineseFontsUseTheirOwnFaceOfTheCollection) {
    const auto traditional = FindFaceInFile(kCjkFile, "Noto Sans CJK TC");
    const auto simplified = FindFaceInFile(kCjkFile, "Noto Sans CJK SC");
    ASSERT_TRUE(traditional && simplified);
    EXPECT_NE(traditional->index, simplified->index);
    FontLibrary local;
    // A single family, so no fallback can stand in for the wrong face.
    const FontDefinition tcOnly{{{"Noto Sans CJK TC", kCjkFile, false}}};
    const auto faces = local.Resolve("ChineseT-SDF", tcOnly);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0].index, traditional->index);
    EXPECT_FALSE(FindFaceInFile(kCjkFile, "No Such Family"));
    EXPECT_FALSE(FindFaceInFile("/nonexistent.ttc", "Noto Sans CJK TC"));
}

TEST_F(Fonts, AMissingFamilyLogsOneLineAndFallsBack) {
    testing::LogCapture log;
    FontLibrary local;
    local.Define("Test-SDF", {{{"No Such Family", "/nonexistent/font.ttf", false},
                               {"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", false}}});
    const auto font = local.Load("Test-SDF");
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->Find(U'A'));
    // One line names both the missing family and the one used instead. It is counted before the
    // failing loads below, which may log more.
    ASSERT_EQ(log.lines.size(), 1u) << ::testing::PrintToString(log.lines);
    EXPECT_NE(log.lines[0].find("No Such Family"), std::string::npos);
    EXPECT_NE(log.lines[0].find("DejaVu Sans"), std::string::npos);

    // A name never defined and a definition with no usable family both give null.
    EXPECT_EQ(local.Load("Unknown-SDF"), nullptr);
    local.Define("Nothing-SDF", {{{"No Such Family", "", false}}});
    EXPECT_EQ(local.Load("Nothing-SDF"), nullptr);
}

TEST_F(Fonts, CharactersNoFaceHasAreLoggedAndShownAsTheReplacement) {
    testing::LogCapture log;
    FontLibrary local;
    local.Define("Latin-SDF", {{{"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", false}}});
    local.AddCharacters("跳");
    const auto font = local.Load("Latin-SDF");
    ASSERT_TRUE(font);
    EXPECT_FALSE(font->Find(U'\u8DF3'));
    ASSERT_EQ(log.lines.size(), 1u) << ::testing::PrintToString(log.lines);
    EXPECT_NE(log.lines[0].find("U+8DF3"), std::string::npos);
    const TextOptions options;
    // The layout puts the replacement glyph where Find gives null. The bare advance is expected,
    // so the default options must neither scale nor space it.
    EXPECT_FLOAT_EQ(MeasureText(*font, "跳", options).width, font->Replacement().advance);
}

TEST_F(Fonts, LayoutMeasuresAlignsAndBreaksLines) {
    const auto font = library->Load("English-SDF");
    ASSERT_TRUE(font);
    TextOptions options;
    options.fontSize = 2.0f;
    const float ab = (font->Find(U'a')->advance + font->Find(U'b')->advance) * 2.0f;
    EXPECT_FLOAT_EQ(MeasureText(*font, "ab", options).width, ab);
    options.characterSpacing = 0.1f;
    EXPECT_FLOAT_EQ(MeasureText(*font, "ab", options).width, ab + 0.2f);
    // Back to zero, so the widths below are plain sums of advances.
    options.characterSpacing = 0.0f;

    options.lineSpacing = 1.5f;
    const TextMetrics two = MeasureText(*font, "ab\nabab", options);
    EXPECT_EQ(two.lines, 2);
    EXPECT_FLOAT_EQ(two.width, 2.0f * ab);
    // Two lines have one step between their baselines, and the line spacing scales only that step.
    // The rest is one line's extent; the descender is negative, so subtracting it adds.
    EXPECT_FLOAT_EQ(two.height, font->LineHeight() * 1.5f * 2.0f + (font->Ascender() - font->Descender()) * 2.0f);

    struct Case {
        TextAlign align;
        TextAnchor anchor;
        float left, right;  // expected x span of the longest line's ink, roughly
    };
    // The longest line, "abab", is 2 * ab wide. The alignment puts its left end, centre or right
    // end at x = 0.
    for (const Case& c : {Case{TextAlign::Left, TextAnchor::Top, 0.0f, 2 * ab},
                          Case{TextAlign::Center, TextAnchor::Middle, -ab, ab},
                          Case{TextAlign::Right, TextAnchor::Bottom, -2 * ab, 0.0f}}) {
        options.align = c.align;
        options.anchor = c.anchor;
        const MeshData mesh = BuildTextMesh(*font, "ab\nabab", options);
        ASSERT_EQ(mesh.TriangleCount(), 12u);  // six glyphs, two triangles each
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const glm::vec3& p : mesh.positions) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        // Glyph quads carry the distance-field margin, so allow a little around the ink.
        const float margin = 0.4f;
        EXPECT_NEAR(minX, c.left, margin);
        EXPECT_NEAR(maxX, c.right, margin);
        // Top hangs the text below y = 0, Bottom stands it above, and Middle makes the two edges
        // cancel out, each up to one margin off.
        if (c.anchor == TextAnchor::Top) {
            EXPECT_LE(maxY, margin);
        } else if (c.anchor == TextAnchor::Bottom) {
            EXPECT_GE(minY, -margin);
        } else {
            EXPECT_NEAR(minY + maxY, 0.0f, 2 * margin);
        }
    }
    EXPECT_TRUE(BuildTextMesh(*font, "", options).Empty());
    // Spaces and line breaks move the pen but make no quads.
    EXPECT_TRUE(BuildTextMesh(*font, " \n ", options).Empty());
}

TEST_F(Fonts, TextQuadsFaceMinusZAndSampleTheirGlyphs) {
    const auto font = library->Load("ChineseS-SDF");
    ASSERT_TRUE(font);
    TextOptions options;
    options.color = Color(1, 0.5f, 0, 1);
    const MeshData mesh = BuildTextMesh(*font, "跳棋", options);
    ASSERT_TRUE(mesh.IsValid());
    ASSERT_EQ(mesh.TriangleCount(), 4u);
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.positions[mesh.indices[i]];
        // The cross product of two edges gives the side the winding faces; negative z is towards a
        // camera looking along +z.
        const glm::vec3 front = glm::cross(mesh.positions[mesh.indices[i + 1]] - a, mesh.positions[mesh.indices[i + 2]] - a);
        EXPECT_LT(front.z, 0.0f);
    }
    const Glyph* jump = font->Find(U'\u8DF3');
    // Relies on the first vertex being the uvMin corner of the first glyph.
    EXPECT_EQ(mesh.uvs[0], jump->uvMin);
    EXPECT_EQ(mesh.colors[0], options.color);
    // The atlas holds a distance field: inside the glyph near 1, outside near 0.
    const auto& atlas = *font->Atlas();
    // Readable because nothing here draws the text: a texture gives up its CPU pixels once
    // uploaded.
    const auto& pixels = atlas.Pixels();
    const auto maximum = *std::max_element(pixels.begin(), pixels.end());
    EXPECT_GT(maximum, 200);
    EXPECT_EQ(pixels[0], 0);
}

}  // namespace
}  // namespace engine::render
