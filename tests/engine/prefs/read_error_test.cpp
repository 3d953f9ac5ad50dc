// A read that fails once is not damage: the file is checked again before anything is moved,
// and a store that cannot be read this time is left exactly as it is.
#include <sqlite3.h>

#include "engine/prefs/key_value_store.hpp"
#include "support/fault_vfs.hpp"
#include "store_fixture.hpp"

namespace engine::prefs_test {
namespace {

// A store with a few settings spread over several pages.
void WriteSettings(const fs::path& file) {
    auto store = KeyValueStore::Open(file);
    store->SetInt("MuiscState", 1);
    store->SetString("Language", "ChineseT");
    for (int n = 0; n < 60; ++n) store->SetString("pad" + std::to_string(n), std::string(200, 'p'));
}

TEST_F(StoreTest, AReadErrorAtAnyPointOfOpeningLeavesTheStoreIntact) {
    WriteSettings(file_);
    const std::string original = ReadBytes(file_);
    int reads = 0;
    {
        FaultVfs counting;
        KeyValueStore::Open(file_)->GetInt("MuiscState");
        reads = counting.Reads();
    }
    ASSERT_GT(reads, 2);
    for (int failing = 1; failing <= reads + 1; ++failing) {
        SCOPED_TRACE("read " + std::to_string(failing) + " fails");
        log_.Clear();
        {
            FaultVfs faults;
            faults.FailReads(failing);
            auto store = KeyValueStore::Open(file_);
            // Either the retry read the settings, or this run goes on from defaults in memory.
            if (store->IsPersistent()) {
                EXPECT_EQ(store->GetInt("MuiscState"), 1);
                EXPECT_EQ(store->GetString("Language"), "ChineseT");
            }
        }
        EXPECT_TRUE(FilesStartingWith(folder_, "settings.sqlite.damaged-").empty()) << log_.All();
        EXPECT_TRUE(ReadBytes(file_) == original) << "the store file changed";
        auto again = KeyValueStore::Open(file_);
        EXPECT_EQ(again->GetInt("MuiscState"), 1);
        EXPECT_EQ(again->GetString("Language"), "ChineseT");
    }
}

TEST_F(StoreTest, AStoreThatCannotBeReadAtAllIsLeftAlone) {
    WriteSettings(file_);
    const std::string original = ReadBytes(file_);
    {
        FaultVfs faults;
        faults.FailReads(1, 1 << 30);
        auto store = KeyValueStore::Open(file_);
        EXPECT_FALSE(store->IsPersistent());
        store->SetInt("MuiscState", 0);
    }
    EXPECT_TRUE(FilesStartingWith(folder_, "settings.sqlite.damaged-").empty()) << log_.All();
    EXPECT_TRUE(ReadBytes(file_) == original) << "the store file changed";
}

// Our mark on a table of another shape: put aside and rebuilt once, after which starts are clean.
TEST_F(StoreTest, OurMarkOnAnUnknownTableIsRebuiltOnce) {
    sqlite3* db = nullptr;
    sqlite3_open(file_.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE entries(name TEXT, number INTEGER); PRAGMA application_id = 1397246806;", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    {
        auto store = KeyValueStore::Open(file_);
        EXPECT_TRUE(store->IsPersistent()) << log_.All();
        store->SetInt("SoundState", 1);
    }
    EXPECT_EQ(FilesStartingWith(folder_, "settings.sqlite.damaged-").size(), 1u);
    log_.Clear();
    auto store = KeyValueStore::Open(file_);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("SoundState"), 1);
    EXPECT_EQ(log_.Count(), 0u) << log_.All();
}

}  // namespace
}  // namespace engine::prefs_test
