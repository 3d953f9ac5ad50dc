// Pictures kept on disk: a second start reads back exactly what the first painted, and
// anything else in the file's place (a cut, damaged or foreign file, another build's, an
// unwritable folder) costs a fresh painting, never a wrong or missing picture.
#include "engine/render/picture_cache.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "log_capture.hpp"

namespace engine::render {
namespace {

namespace fs = std::filesystem;

// The stamp of the build these tests pretend to be (a browser's page hands one over).
constexpr const char* kStamp = "3f9a0c-build";

// A cache of this build's pictures, kept in `folder` when one is given.
PictureCache StampedCache(const std::optional<fs::path>& folder = std::nullopt) {
    PictureCache cache;
    cache.SetStamp(kStamp);
    if (folder) cache.SetFolder(*folder);
    return cache;
}

// A 5 x 3 picture no two pixels of which are alike.
Image Painted() {
    Image image(5, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Column sets red and row sets green, so a picture read with its rows or columns mixed
            // up cannot compare equal.
            image.At(x, y) = {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 80), 7, 255};
        }
    }
    return image;
}

void ExpectSamePicture(const Image& a, const Image& b) {
    // A size mismatch leaves this helper at once, before the byte comparison could run past the
    // end of b.
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    EXPECT_TRUE(std::equal(a.Bytes(), a.Bytes() + a.Width() * a.Height() * 4, b.Bytes()));
}

class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("sternhalma-picture-cache-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        cache_ = StampedCache(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The picture through the cache, counting paintings.
    Image Get() {
        return cache_.Get("wood-5x3", [this] {
            // Counted inside the painter, so the number rises only when the cache really asks for
            // a painting.
            ++paintings_;
            return Painted();
        });
    }

    fs::path folder_;
    PictureCache cache_;
    int paintings_ = 0;
};

TEST_F(PictureCacheTest, ALaterStartReadsWhatTheFirstPainted) {
    ExpectSamePicture(Get(), Painted());
    EXPECT_EQ(paintings_, 1);
    EXPECT_TRUE(fs::exists(cache_.FileFor("wood-5x3")));
    const PictureCache later = StampedCache(folder_);
    ExpectSamePicture(later.Get("wood-5x3", [] { return Image(1, 1); }), Painted());
}

// A new build paints its own pictures (its painters may differ) and stores them over the old
// build's; without a stamp nothing is kept at all.
TEST_F(PictureCacheTest, AnotherStampPaintsAnewAndNoStampKeepsNothing) {
    Get();
    PictureCache newer = StampedCache(folder_);
    newer.SetStamp("5e11d2-build");
    int paintings = 0;
    for (int k = 0; k < 2; ++k) newer.Get("wood-5x3", [&] { return ++paintings, Painted(); });
    EXPECT_EQ(paintings, 1) << "the new build paints once, then reads its own";
    paintings_ = 0;
    Get();
    EXPECT_EQ(paintings_, 1) << "the old build's copy was replaced";

    fs::remove_all(folder_);
    PictureCache unstamped = StampedCache(folder_);
    unstamped.SetStamp("");
    for (int k = 0; k < 2; ++k) unstamped.Get("wood-5x3", [&] { return ++paintings, Painted(); });
    unstamped.Keep("wood-5x3", [&] { return ++paintings, Painted(); });
    EXPECT_EQ(paintings, 3);
    EXPECT_FALSE(fs::exists(folder_));
}

// A program with a build id of its own stamps with it; one without (a browser's) keeps nothing
// until its page hands it a stamp.
TEST_F(PictureCacheTest, ByDefaultPicturesAreStampedWithTheProgramsBuildId) {
    PictureCache unset, again;
    unset.SetFolder(folder_);
    again.SetFolder(folder_);
    int paintings = 0;
    unset.Get("wood-5x3", [&] { return ++paintings, Painted(); });
    again.Get("wood-5x3", [&] { return ++paintings, Painted(); });
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    EXPECT_EQ(paintings, 1);
#else
    EXPECT_EQ(paintings, 2);
#endif
    paintings_ = 0;
    Get();
    EXPECT_EQ(paintings_, 1) << "the build id is not this stamp";
}

TEST_F(PictureCacheTest, AnythingButAWholeFileOfThisBuildIsPaintedAnew) {
    struct Row {
        const char* damage;
        std::function<void(const fs::path&)> apply;
    };
    // Reads the whole file, lets `change` edit the bytes and writes them back. The input is closed
    // before the file is truncated, and the temporary output stream closes at the end of its
    // statement, so the next Get sees the finished file.
    const auto rewrite = [](const fs::path& file, const std::function<void(std::string&)>& change) {
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        change(bytes);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    };
    // Each row spoils a whole file in one way. The XOR with a nonzero value is sure to change the
    // byte, whatever it held.
    const Row rows[] = {
        {"cut short", [&](const fs::path& f) { rewrite(f, [](std::string& b) { b.resize(b.size() - 5); }); }},
        {"cut in the header", [&](const fs::path& f) { rewrite(f, [](std::string& b) { b.resize(10); }); }},
        {"empty", [&](const fs::path& f) { rewrite(f, [](std::string& b) { b.clear(); }); }},
        {"with bytes after the picture", [&](const fs::path& f) { rewrite(f, [](std::string& b) { b += "junk"; }); }},
        {"another format", [&](const fs::path& f) { rewrite(f, [](std::string& b) { b[0] = 'X'; }); }},
        {"another build", [&](const fs::path& f) { rewrite(f, [](std::string& b) { b[13] ^= 0x5A; }); }},
        {"an absurd size",
         [&](const fs::path& f) {
             // The pixels are the last 5 * 3 * 4 = 60 bytes, so counting back from the end reaches
             // the size in front of them. A reader that trusted it would try to allocate a huge
             // picture.
             rewrite(f, [](std::string& b) { b[b.size() - 5 * 3 * 4 - 5] = '\x7f'; });
         }},
        {"a folder in its place",
         [](const fs::path& f) {
             // A folder can be neither read as a picture nor overwritten by one, yet Get still has
             // to return the painting.
             fs::remove(f);
             fs::create_directory(f);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.damage);
        // Every row starts from an empty folder, since the last one leaves a folder where the file
        // belongs.
        fs::remove_all(folder_);
        Get();
        row.apply(cache_.FileFor("wood-5x3"));
        // Forgets the painting that made the file, so that only the one after the damage counts.
        paintings_ = 0;
        ExpectSamePicture(Get(), Painted());
        EXPECT_EQ(paintings_, 1);
    }
}

TEST_F(PictureCacheTest, WithoutAFolderOrAWritableOneEveryPictureIsPainted) {
    const PictureCache none = StampedCache();
    int paintings = 0;
    for (int k = 0; k < 2; ++k) none.Get("wood-5x3", [&] { return ++paintings, Painted(); });
    EXPECT_EQ(paintings, 2);

    testing::LogCapture log;
    std::ofstream(folder_.string() + "-file") << "a file where the folder should be";
    cache_.SetFolder(folder_.string() + "-file");
    ExpectSamePicture(Get(), Painted());
    ExpectSamePicture(Get(), Painted());
    EXPECT_EQ(paintings_, 2);
    EXPECT_EQ(log.lines.size(), 1u) << "the unwritable folder is said once";
    fs::remove(folder_.string() + "-file");
}

// The pictures the build painted are read where the player's folder lacks them (a first
// start, or no folder at all), and never copied there; a damaged one is painted anew.
TEST_F(PictureCacheTest, PicturesTheBuildPaintedAreReadWhenTheFolderLacksThem) {
    Get();
    const fs::path seed = folder_.string() + "-seed";
    fs::remove_all(seed);
    fs::rename(folder_, seed);
    PictureCache first = StampedCache(folder_), none = StampedCache();
    first.SetSeedFolder(seed);
    none.SetSeedFolder(seed);
    for (const PictureCache* cache : {&first, &none}) {
        paintings_ = 0;
        ExpectSamePicture(cache->Get("wood-5x3", [this] { return ++paintings_, Painted(); }), Painted());
        EXPECT_EQ(paintings_, 0);
    }
    EXPECT_FALSE(fs::exists(folder_));

    const PictureCache seedAsFolder = StampedCache(seed);
    std::ofstream(seedAsFolder.FileFor("wood-5x3"), std::ios::binary | std::ios::trunc) << "damaged";
    ExpectSamePicture(first.Get("wood-5x3", [this] { return ++paintings_, Painted(); }), Painted());
    EXPECT_EQ(paintings_, 1);
    EXPECT_TRUE(fs::exists(first.FileFor("wood-5x3"))) << "what was painted is kept in the folder";
    fs::remove_all(seed);
}

// Keeping a picture ahead stores it without reading it: painted only where neither the folder
// nor the seed folder holds a whole copy of this build, and then read by Get.
TEST_F(PictureCacheTest, KeepingAPictureAheadPaintsOnlyWhatNoFolderHolds) {
    const auto keep = [this](const PictureCache& cache) {
        cache.Keep("wood-5x3", [this] { return ++paintings_, Painted(); });
    };
    keep(cache_);
    EXPECT_EQ(paintings_, 1);
    keep(cache_);
    EXPECT_EQ(paintings_, 1) << "held already";
    ExpectSamePicture(Get(), Painted());
    EXPECT_EQ(paintings_, 1) << "read, not painted";

    std::ofstream(cache_.FileFor("wood-5x3"), std::ios::binary | std::ios::app) << "junk";
    keep(cache_);
    EXPECT_EQ(paintings_, 2) << "a damaged copy is painted anew";

    const fs::path seed = folder_.string() + "-seed";
    fs::remove_all(seed);
    fs::rename(folder_, seed);
    PictureCache first = StampedCache(folder_);
    first.SetSeedFolder(seed);
    keep(first);
    EXPECT_EQ(paintings_, 2) << "the build's copy serves";
    EXPECT_FALSE(fs::exists(folder_));
    fs::remove_all(seed);

}

// Keeping later paints nothing at Keep; the pictures noted are kept one at a time afterwards,
// each painted only where it is not held by then (shown and stored meanwhile).
TEST_F(PictureCacheTest, PicturesKeptLaterArePaintedOneAtATimeAfterwards) {
    cache_.SetKeepsLater(true);
    std::vector<std::string> painted;
    const auto paint = [&](const std::string& name) {
        return [&painted, name] { return painted.push_back(name), Painted(); };
    };
    for (const char* name : {"promo-a", "promo-b", "promo-c"}) cache_.Keep(name, paint(name));
    EXPECT_TRUE(painted.empty());
    cache_.Get("promo-b", paint("promo-b"));
    EXPECT_TRUE(cache_.KeepOneWaiting());
    EXPECT_TRUE(cache_.KeepOneWaiting()) << "promo-b, held by now, is passed over";
    EXPECT_FALSE(cache_.KeepOneWaiting());
    EXPECT_EQ(painted, (std::vector<std::string>{"promo-b", "promo-a", "promo-c"}));
    painted.clear();
    for (const char* name : {"promo-a", "promo-b", "promo-c"}) cache_.Get(name, paint(name));
    EXPECT_TRUE(painted.empty());
}

// A picture shown later is stored at once but read only when its pixels are first asked for
// (a renderer uploading it): a start that holds it already reads and paints nothing for it.
TEST_F(PictureCacheTest, ATextureShownLaterIsStoredNowAndReadWhenFirstAskedFor) {
    const auto shownLater = [this](const PictureCache& cache) {
        return cache.TextureWhenShown("wood-5x3", {5, 3}, [this] { return ++paintings_, Painted(); });
    };
    const auto first = shownLater(cache_);
    EXPECT_EQ(paintings_, 1);
    EXPECT_TRUE(fs::exists(cache_.FileFor("wood-5x3")));

    const PictureCache later = StampedCache(folder_);
    const auto again = shownLater(later);
    EXPECT_EQ(paintings_, 1) << "held already";
    EXPECT_TRUE(again->Pending()) << "nothing read before it is shown";
    EXPECT_EQ(again->Width(), 5);
    EXPECT_EQ(again->Height(), 3);
    // What a renderer gets: the stored picture, read now; a damaged copy is painted anew.
    std::ofstream(later.FileFor("wood-5x3"), std::ios::binary | std::ios::app) << "junk";
    const auto damaged = shownLater(later);
    EXPECT_EQ(paintings_, 2);
    for (const auto& texture : {first, again, damaged}) {
        ASSERT_EQ(texture->Pixels().size(), 5u * 3u * 4u);
        EXPECT_TRUE(std::equal(texture->Pixels().begin(), texture->Pixels().end(), Painted().Bytes()));
        EXPECT_FALSE(texture->Pending());
    }
    EXPECT_EQ(paintings_, 2) << "read from the folder, not painted when shown";
}

// A picture a shown texture has to store again counts where a browser's page looks for new
// pictures to keep: in the cache's own Writes, not in a copy's.
TEST_F(PictureCacheTest, WhatATextureShownLaterStoresCountsInTheCachesWrites) {
    const auto texture = cache_.TextureWhenShown("wood-5x3", {5, 3}, [this] { return ++paintings_, Painted(); });
    const std::uint64_t stored = cache_.Writes();
    EXPECT_EQ(stored, 1u);
    std::ofstream(cache_.FileFor("wood-5x3"), std::ios::binary | std::ios::app) << "junk";
    ASSERT_EQ(texture->Pixels().size(), 5u * 3u * 4u);
    EXPECT_EQ(paintings_, 2);
    EXPECT_EQ(cache_.Writes(), stored + 1);
}

TEST(PictureCacheNames, FileNamesHoldOnlyPlainCharacters) {
    PictureCache cache;
    cache.SetFolder("/pictures");
    EXPECT_EQ(cache.FileFor("promo-xiangqi"), fs::path("/pictures/promo-xiangqi.picture"));
    // Each of the six characters in "../../" becomes an underscore, as does the later slash, so a
    // name cannot lead out of the folder. Hyphens are kept, as the line above shows.
    EXPECT_EQ(cache.FileFor("../../etc/passwd"), fs::path("/pictures/______etc_passwd.picture"));
}

}  // namespace
}  // namespace engine::render
