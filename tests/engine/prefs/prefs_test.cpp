// The process-wide store and the choice of its file.
#include "engine/prefs/prefs.hpp"
#include "store_fixture.hpp"

namespace engine::prefs_test {
namespace {

TEST_F(StoreTest, PrefsGivesTheInstalledStoreOrOneInMemory) {
    // Drops whatever store an earlier test may have installed, since the slot belongs to the whole
    // process.
    Prefs::Install(nullptr);
    KeyValueStore& fallback = Prefs::Get();
    EXPECT_FALSE(fallback.IsPersistent());
    fallback.SetInt("LongJumpState", 1);
    // Repeated calls give the same object, so values last between calls even without a file.
    EXPECT_EQ(&Prefs::Get(), &fallback);
    EXPECT_EQ(Prefs::Get().GetInt("LongJumpState"), 1);

    Prefs::Install(KeyValueStore::Open(file_));
    EXPECT_TRUE(Prefs::Get().IsPersistent());
    EXPECT_FALSE(Prefs::Get().HasKey("LongJumpState"));
    Prefs::Get().SetInt("LongJumpState", 1);
    Prefs::Install(nullptr);  // closes the file
    // This is a new store in memory: the first fallback held this key, and it went when the file's
    // store was installed.
    EXPECT_FALSE(Prefs::Get().HasKey("LongJumpState"));
    EXPECT_EQ(KeyValueStore::Open(file_)->GetInt("LongJumpState"), 1);
    Prefs::Install(nullptr);
}

// The override wins, and only the folder of the chosen path is made, missing parents included.
// With neither path given the result is empty.
TEST_F(StoreTest, DefaultStorePathPrefersTheOverrideAndMakesTheFolder) {
    const fs::path user = folder_ / "user" / "brasskit" / "sternhalma";
    const fs::path chosen = folder_ / "chosen" / "deeper";
    EXPECT_EQ(DefaultStorePath(chosen, user), chosen / "settings.sqlite");
    EXPECT_TRUE(fs::is_directory(chosen));
    EXPECT_FALSE(fs::exists(user));

    EXPECT_EQ(DefaultStorePath(std::nullopt, user), user / "settings.sqlite");
    EXPECT_TRUE(fs::is_directory(user));

    EXPECT_EQ(DefaultStorePath(std::nullopt, {}), fs::path());
}

}  // namespace
}  // namespace engine::prefs_test
