// Values written to the store: kinds, deletion, and what survives closing and reopening.
#include <sqlite3.h>

#include <climits>
#include <cstdint>
#include <functional>

#include "engine/prefs/key_value_store.hpp"
#include "store_fixture.hpp"

namespace engine::prefs_test {
namespace {

class KeyValueStoreTest : public StoreTest {
protected:
    // Opens the same file as a new store. Most tests first let the earlier store go out of scope,
    // so that values must come from the file; the commit test keeps it open on purpose.
    std::unique_ptr<KeyValueStore> Reopen() { return KeyValueStore::Open(file_); }
};

// Keys and texts from outside: quotes, SQL, empty, non-ASCII, an embedded zero byte.
const std::vector<std::string> kAwkwardTexts = {
    "", "MuiscState", "it's", "'); DROP TABLE entries; --", "Rm-3P5", "中文 繁體", std::string("a\0b", 3),
    std::string(5000, 'x'),
};

TEST_F(KeyValueStoreTest, ValuesSurviveReopening) {
    {
        auto store = Reopen();
        ASSERT_TRUE(store->IsPersistent());
        int n = 0;
        for (const auto& key : kAwkwardTexts) {
            // The numbers run -7, 993, 1993 and so on, so a value that lands under the wrong key
            // is noticed. The prefixes keep the integer and the text for one awkward string under
            // separate keys.
            store->SetInt("int:" + key, n * 1000 - 7);
            store->SetString("text:" + key, key);
            ++n;
        }
        // Both ends of the int range must come back exactly, without being taken for values out of
        // range.
        store->SetInt("min", INT_MIN);
        store->SetInt("max", INT_MAX);
        store->SetInt("MuiscState", 0);
        store->SetInt("MuiscState", 1);  // overwrites
        store->Save();
    }
    auto store = Reopen();
    int n = 0;
    for (const auto& key : kAwkwardTexts) {
        // The fallbacks differ from every stored value: -1 is not in the series, and "fallback"
        // tells a stored empty text from a missing key.
        EXPECT_EQ(store->GetInt("int:" + key, -1), n * 1000 - 7) << key;
        EXPECT_EQ(store->GetString("text:" + key, "fallback"), key) << key;
        ++n;
    }
    EXPECT_EQ(store->GetInt("min"), INT_MIN);
    EXPECT_EQ(store->GetInt("max"), INT_MAX);
    EXPECT_EQ(store->GetInt("MuiscState", 5), 1);
    EXPECT_FALSE(store->HasKey("never written"));
    EXPECT_EQ(store->GetInt("never written", 42), 42);
    EXPECT_EQ(store->GetString("never written", "none"), "none");
    EXPECT_EQ(log_.Count(), 0u) << log_.All();
}

// A key holds one value of one kind, and reading it as the other kind gives the fallback without
// converting: the text "12" reads as -1 here, not as 12.
TEST_F(KeyValueStoreTest, KindsStayApart) {
    auto store = Reopen();
    store->SetString("text", "12");
    store->SetInt("number", 12);
    EXPECT_TRUE(store->HasKey("text"));
    EXPECT_TRUE(store->HasKey("number"));
    EXPECT_EQ(store->GetInt("text", -1), -1);
    EXPECT_EQ(store->GetString("number", "fallback"), "fallback");

    store->SetInt("text", 3);  // a write of the other kind replaces the value
    EXPECT_EQ(store->GetInt("text", -1), 3);
    EXPECT_EQ(store->GetString("text", "fallback"), "fallback");
}

// The temporary store creates the file and is closed at the end of this statement, before SQLite
// opens the file directly.
TEST_F(KeyValueStoreTest, IntegersOutsideIntRangeReadAsFallback) {
    Reopen()->SetInt("big", 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    // 4294967296 is 2 to the power 32, whose low 32 bits are all zero. A plain cast to int would
    // give 0, so the -1 expected below proves that the range is checked.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE entries SET value = 4294967296 WHERE key = 'big'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(Reopen()->GetInt("big", -1), -1);
}

TEST_F(KeyValueStoreTest, DeletionsSurviveReopening) {
    {
        auto store = Reopen();
        for (const char* key : {"a", "b", "c"}) store->SetInt(key, 1);
        store->SetString("d", "text");
        store->DeleteKey("b");
        // Deleting a key that does not exist is allowed and leaves the others as they were.
        store->DeleteKey("no such key");
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_TRUE(store->HasKey("a"));
    }
    {
        auto store = Reopen();
        EXPECT_TRUE(store->HasKey("a"));
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_EQ(store->GetString("d"), "text");
        store->DeleteAll();
        store->Save();
        for (const char* key : {"a", "c", "d"}) EXPECT_FALSE(store->HasKey(key)) << key;
        // Written after the delete-all, so the last opening can show that the store stays usable
        // and that the deletion does not take later values with it.
        store->SetInt("after", 9);
    }
    auto store = Reopen();
    for (const char* key : {"a", "c", "d"}) EXPECT_FALSE(store->HasKey(key)) << key;
    EXPECT_EQ(store->GetInt("after"), 9);
}

// Each step, what it adds to the count of commits and, when the count moved, what a second
// reader of the file already finds there.
TEST_F(KeyValueStoreTest, TheCommitCountMovesOnceForEveryChangeOrGroupThatReachedTheFile) {
    using Store = KeyValueStore;
    // `act` changes the store, `added` is how far the count must move, and `onFile` looks for the
    // result through a separate store.
    struct Step {
        const char* name;
        std::function<void(Store&)> act;
        std::uint64_t added;
        std::function<bool(Store&)> onFile;
    };
    const auto nothing = [](Store&) { return true; };
    // The steps share one store and build on each other, so their order matters: the deletion
    // needs the "a" of the first step, and the read of "b" as an integer needs the text from the
    // second.
    const Step steps[] = {
        {"an integer", [](Store& s) { s.SetInt("a", 1); }, 1, [](Store& s) { return s.GetInt("a") == 1; }},
        {"a text", [](Store& s) { s.SetString("b", "two"); }, 1, [](Store& s) { return s.GetString("b") == "two"; }},
        {"a deletion", [](Store& s) { s.DeleteKey("a"); }, 1, [](Store& s) { return !s.HasKey("a"); }},
        {"reads and a save",
         [](Store& s) {
             EXPECT_EQ(s.GetInt("b", 7), 7);  // a text read as an integer
             EXPECT_FALSE(s.HasKey("a"));
             s.Save();
         },
         0, nothing},
        {"a group of three, nested",
         [](Store& s) {
             // The inner group's end commits nothing by itself. The three writes become one commit
             // when `outer` is destroyed at the end of the lambda, before the count is read again.
             Store::Group outer(s);
             s.SetInt("c", 3);
             {
                 Store::Group inner(s);
                 s.SetInt("d", 4);
             }
             s.SetInt("e", 5);
         },
         1, [](Store& s) { return s.GetInt("c") == 3 && s.GetInt("d") == 4 && s.GetInt("e") == 5; }},
        {"an empty group", [](Store& s) { Store::Group group(s); }, 0, nothing},
        {"a delete-all", [](Store& s) { s.DeleteAll(); }, 1, [](Store& s) { return !s.HasKey("b") && !s.HasKey("c"); }},
    };
    auto store = Reopen();
    ASSERT_EQ(store->Commits(), 0u) << "opening commits nothing";
    for (const Step& step : steps) {
        // Comparing with the count just before the step keeps one wrong step from failing all
        // those after it.
        const std::uint64_t before = store->Commits();
        step.act(*store);
        EXPECT_EQ(store->Commits() - before, step.added) << step.name;
        // Opened while `store` is still open, so it finds only what has been committed to the
        // file, not what the writer may still hold.
        auto reader = Reopen();
        EXPECT_TRUE(step.onFile(*reader)) << step.name;
    }

    // The count stands for changes that reached a file, so it stays at 0 here although the write
    // itself works.
    auto memory = KeyValueStore::OpenInMemory();
    memory->SetInt("a", 1);
    EXPECT_EQ(memory->Commits(), 0u) << "a store in memory has no file to save";
}

TEST_F(KeyValueStoreTest, InMemoryStoreWorksAndLeavesNoFile) {
    auto store = KeyValueStore::OpenInMemory();
    EXPECT_FALSE(store->IsPersistent());
    store->SetInt("a", 1);
    store->SetString("b", "two");
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(store->GetString("b"), "two");
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("a"));
    // Checked while the store is still open, so even a temporary file in the folder would be seen.
    EXPECT_TRUE(fs::is_empty(folder_));
    EXPECT_FALSE(KeyValueStore::OpenInMemory()->HasKey("b"));  // each in-memory store is its own
}

}  // namespace
}  // namespace engine::prefs_test
