// The note of the last renderer: what is kept is read back, an empty name removes it,
// and anything in its place that this program would not have written reads as no note.
#include "app/program/renderer_note.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "support/scratch_folder.hpp"

namespace {

namespace fs = std::filesystem;

TEST(RendererNote, WhatIsKeptIsReadBackAndAnEmptyNameRemovesIt) {
    test_support::ScratchFolder folder;
    const fs::path cache = folder.path() / "not yet made";
    EXPECT_EQ(ReadRendererNote(cache), "");
    KeepRendererNote(cache, "llvmpipe (LLVM 15.0.6, 256 bits)");
    EXPECT_EQ(ReadRendererNote(cache), "llvmpipe (LLVM 15.0.6, 256 bits)");
    KeepRendererNote(cache, "softpipe");
    EXPECT_EQ(ReadRendererNote(cache), "softpipe");
    KeepRendererNote(cache, "");
    EXPECT_EQ(ReadRendererNote(cache), "");
    EXPECT_TRUE(fs::is_empty(cache));
    // No cache folder at all (the store in memory): nothing is read or kept.
    KeepRendererNote({}, "llvmpipe");
    EXPECT_EQ(ReadRendererNote({}), "");
}

TEST(RendererNote, AnythingElseInItsPlaceIsNoNote) {
    test_support::ScratchFolder folder;
    const fs::path note = folder.path() / "renderer";
    const struct {
        const char* what;
        std::string content;
    } odd[] = {
        {"two lines", "llvmpipe\nsoftpipe"},
        {"a zero byte", std::string("llvm\0pipe", 9)},
        {"far too long", std::string(4096, 'x')},
    };
    for (const auto& c : odd) {
        std::ofstream(note, std::ios::binary | std::ios::trunc) << c.content;
        EXPECT_EQ(ReadRendererNote(folder.path()), "") << c.what;
        KeepRendererNote(folder.path(), "llvmpipe");
        EXPECT_EQ(ReadRendererNote(folder.path()), "llvmpipe") << c.what << ": replaced by a good note";
    }
    fs::remove(note);
    fs::create_directory(note);
    EXPECT_EQ(ReadRendererNote(folder.path()), "") << "a folder";
}

// A cache that cannot hold the note (a file stands at the folder's name) costs the note and
// one warning, nothing else.
TEST(RendererNote, ACacheThatCannotHoldItCostsOnlyTheNote) {
    test_support::ScratchFolder folder;
    const fs::path cache = folder.path() / "cache";
    std::ofstream(cache) << "a file, not a folder";
    std::vector<std::string> warnings;
    engine::Log::SetSink([&warnings](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
    });
    KeepRendererNote(cache, "llvmpipe");
    engine::Log::SetSink({});
    EXPECT_EQ(ReadRendererNote(cache), "");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("renderer note"), std::string::npos) << warnings[0];
}

}  // namespace
