/*
 * Writes small pictures into a scratch folder and checks both the result of the call and what the
 * folder holds afterwards. Two entry points are covered: WritePngFile, which replaces an old file
 * or link and returns a bool, and WritePng with KeepExisting, which reports a taken name instead
 * of replacing it. Comparing the complete folder listing is what reveals temporary files left
 * behind. Relative names work because ScratchFolder makes itself the working folder, so it has to
 * be created before the first write in a test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "capture_support.hpp"
#include "engine/render/image.hpp"
#include "tools/png_file.hpp"

using capture_testing::ScratchFolder;
using engine::render::Image;
using engine::render::Rgba8;

namespace {

// Width and height differ and one corner pixel is cleared, so swapped sides, a mirrored row or
// flipped rows would show up when the picture is read back.
Image Picture(Rgba8 fill) {
    Image image(3, 2, fill);
    image.At(2, 1) = {0, 0, 0, 0};
    return image;
}

TEST(CaptureFile, ReplacesAnOldFileWithTheWholePicture) {
    ScratchFolder folder;
    ASSERT_TRUE(tools::WritePngFile(Picture({255, 0, 0, 255}), "shot.png"));
    // The second picture differs in every channel and is partly transparent, so a leftover of the
    // first, or a lost alpha, fails the pixel loop below.
    const Image second = Picture({10, 20, 30, 128});
    ASSERT_TRUE(tools::WritePngFile(second, "shot.png"));
    const auto read = engine::render::LoadPng("shot.png");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->Width(), 3);
    ASSERT_EQ(read->Height(), 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) EXPECT_EQ(read->At(x, y), second.At(x, y)) << x << ", " << y;
    }
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"shot.png"});
}

TEST(CaptureFile, AFailedWriteLeavesNothingBehind) {
    ScratchFolder folder;
    std::filesystem::create_directory("taken.png");  // a folder where the picture should go
    // The first path fails because its folder is missing, the second because a directory holds the
    // name. That directory must survive, still empty, with no temporary file beside it.
    for (const char* path : {"missing/shot.png", "taken.png"}) {
        EXPECT_FALSE(tools::WritePngFile(Picture({255, 0, 0, 255}), path)) << path;
        EXPECT_EQ(folder.Files(), std::vector<std::string>{"taken.png"}) << path;
        EXPECT_TRUE(std::filesystem::is_directory("taken.png"));
        EXPECT_TRUE(std::filesystem::is_empty("taken.png"));
    }
    // A picture without pixels is refused before a file of that name appears.
    EXPECT_FALSE(tools::WritePngFile(Image(), "empty.png"));
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"taken.png"});
}

// A device at the picture's name (a capture sent to /dev/null) stays the device.
TEST(CaptureFile, NeverReplacesADevice) {
    ScratchFolder folder;
    // Making a device node usually needs root. Major 1, minor 3 is the null device on Linux.
    if (mknod("null.png", S_IFCHR | 0666, makedev(1, 3)) != 0) GTEST_SKIP() << "no right to make a device here";
    EXPECT_FALSE(tools::WritePngFile(Picture({255, 0, 0, 255}), "null.png"));
    // lstat describes the name itself and does not follow a link, so it shows what really stands
    // at that name.
    struct stat status {};
    ASSERT_EQ(lstat("null.png", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"null.png"});
}

// A link at the picture's name, or at the name a temporary file would take, is never written
// through: its target keeps its content.
TEST(CaptureFile, NeverWritesThroughALink) {
    ScratchFolder folder;
    std::ofstream("victim") << "keep me";
    std::filesystem::create_symlink("victim", "shot.png");
    // The test runs in the same process as the writer, so getpid gives the number that the
    // temporary name would carry. The link planted there is still in the final listing: the writer
    // neither used nor removed it.
    const std::string part = "other.png.part-" + std::to_string(getpid());
    std::filesystem::create_symlink("victim", part);
    ASSERT_TRUE(tools::WritePngFile(Picture({1, 2, 3, 255}), "shot.png"));
    ASSERT_TRUE(tools::WritePngFile(Picture({1, 2, 3, 255}), "other.png"));
    EXPECT_FALSE(std::filesystem::is_symlink("shot.png")) << "the link is replaced by the picture";
    EXPECT_TRUE(engine::render::LoadPng("shot.png"));
    EXPECT_TRUE(engine::render::LoadPng("other.png"));
    EXPECT_EQ(capture_testing::ReadText("victim"), "keep me");
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"other.png", part, "shot.png", "victim"}));
}

TEST(CaptureFile, KeepingExistingFilesLeavesATakenNameAlone) {
    ScratchFolder folder;
    std::ofstream("taken.png") << "an earlier capture";
    // The target does not exist, so a check that follows links would call this name free, and
    // writing through the link would create "victim". The last assertions rule out both.
    std::filesystem::create_symlink("victim", "link.png");
    for (const char* name : {"taken.png", "link.png"}) {
        EXPECT_EQ(tools::WritePng(Picture({1, 2, 3, 255}), name, engine::Placement::KeepExisting),
                  tools::PngWrite::NameTaken)
            << name;
    }
    EXPECT_EQ(tools::WritePng(Picture({1, 2, 3, 255}), "free.png", engine::Placement::KeepExisting),
              tools::PngWrite::Written);
    EXPECT_EQ(capture_testing::ReadText("taken.png"), "an earlier capture");
    EXPECT_FALSE(std::filesystem::exists("victim"));
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"free.png", "link.png", "taken.png"}));
}

}  // namespace
