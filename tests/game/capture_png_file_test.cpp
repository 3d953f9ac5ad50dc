#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "capture_support.hpp"
#include "engine/render/image.hpp"
#include "tools/png_file.hpp"

using capture_testing::ScratchFolder;
using engine::render::Image;
using engine::render::Rgba8;

namespace {

Image Picture(Rgba8 fill) {
    Image image(3, 2, fill);
    image.At(2, 1) = {0, 0, 0, 0};
    return image;
}

TEST(CaptureFile, ReplacesAnOldFileWithTheWholePicture) {
    ScratchFolder folder;
    ASSERT_TRUE(tools::WritePngFile(Picture({255, 0, 0, 255}), "shot.png"));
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
    for (const char* path : {"missing/shot.png", "taken.png"}) {
        EXPECT_FALSE(tools::WritePngFile(Picture({255, 0, 0, 255}), path)) << path;
        EXPECT_EQ(folder.Files(), std::vector<std::string>{"taken.png"}) << path;
        EXPECT_TRUE(std::filesystem::is_directory("taken.png"));
        EXPECT_TRUE(std::filesystem::is_empty("taken.png"));
    }
    EXPECT_FALSE(tools::WritePngFile(Image(), "empty.png"));
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"taken.png"});
}

}  // namespace
