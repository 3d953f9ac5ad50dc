// Fonts made all at once on threads of their own: each is the font Load alone would make, and
// a change of what fonts hold after they were started is never lost.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/font_library.hpp"

namespace engine::render {
namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A library of two small fonts over one face.
void DefineSmallFonts(FontLibrary& library) {
    library.Define("Plain", {{{"DejaVu Sans", kDejaVu, false}}});
    library.Define("Bold", {{{"DejaVu Sans", kDejaVu, true}}});
}

TEST(FontPreparing, PreparedFontsAreTheFontsLoadMakes) {
    FontLibrary alone, prepared;
    DefineSmallFonts(alone);
    DefineSmallFonts(prepared);
    prepared.PrepareAll();
    for (const char* name : {"Plain", "Bold"}) {
        SCOPED_TRACE(name);
        const auto expected = alone.Load(name);
        const auto font = prepared.Load(name);
        ASSERT_TRUE(expected && font);
        EXPECT_EQ(font->GlyphCount(), expected->GlyphCount());
        EXPECT_TRUE(font->Atlas()->Pixels() == expected->Atlas()->Pixels());
        EXPECT_EQ(prepared.Load(name), font) << "loaded once";
    }
}

TEST(FontPreparing, CharactersAddedAfterPreparingAreInTheFont) {
    FontLibrary library;
    DefineSmallFonts(library);
    library.PrepareAll();
    library.AddCharacters("\u03A9");  // beyond the ASCII and Latin-1 every font holds
    const auto font = library.Load("Plain");
    ASSERT_TRUE(font);
    EXPECT_NE(font->Find(U'\u03A9'), nullptr);
}

TEST(FontPreparing, ALibraryLeftWhilePreparingWaitsForItsFonts) {
    const auto folder = std::filesystem::temp_directory_path() / "sternhalma-font-preparing";
    std::filesystem::remove_all(folder);
    {
        FontLibrary library;
        library.SetCacheFolder(folder);
        DefineSmallFonts(library);
        library.PrepareAll();
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "Plain.sdfcache"));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine::render
