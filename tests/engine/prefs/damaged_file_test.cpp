// A store file that is damaged or not ours: moved aside intact, replaced by a fresh store.
#include <sqlite3.h>

#include <random>

#include "engine/prefs/key_value_store.hpp"
#include "store_fixture.hpp"

namespace engine::prefs_test {
namespace {

// A real store with enough entries to span several pages.
std::string RealStoreBytes(const fs::path& file) {
    {
        // The inner scope closes the store before its bytes are read. 200 values of 100 characters
        // make 20,000 bytes of text alone.
        auto store = KeyValueStore::Open(file);
        for (int n = 0; n < 200; ++n) store->SetString("key" + std::to_string(n), std::string(100, 'v'));
    }
    std::string bytes = ReadBytes(file);
    fs::remove(file);
    return bytes;
}

// The fixed seed gives the same bytes on every run, so a failure can be repeated.
std::string RandomBytes(std::size_t size) {
    std::mt19937 random(1234);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// A valid SQLite file that holds someone else's table: it opens without error, so only a look at
// its contents can tell that it is not a store.
std::string ForeignDatabaseBytes(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ann', 3);", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    std::string bytes = ReadBytes(file);
    fs::remove(file);
    return bytes;
}

// `make` returns the damaged bytes and may use `file` as scratch space, but must remove it again;
// the test writes the bytes there itself.
struct DamageCase {
    const char* name;
    std::string (*make)(const fs::path& file);
};

// The cases run from bytes that were never a database to real stores harmed in different places.
// "CutInsideHeader" keeps 60 bytes, less than the 100-byte header of an SQLite file.
const DamageCase kDamageCases[] = {
    {"RandomBytes", [](const fs::path&) { return RandomBytes(8192); }},
    {"TextFile", [](const fs::path&) { return std::string("MuiscState=1\nSoundState=0\n"); }},
    {"TruncatedToHalf",
     [](const fs::path& file) {
         const std::string bytes = RealStoreBytes(file);
         return bytes.substr(0, bytes.size() / 2);
     }},
    {"CutInsideHeader", [](const fs::path& file) { return RealStoreBytes(file).substr(0, 60); }},
    {"PageOverwritten",
     [](const fs::path& file) {
         // The noise replaces as many bytes as it adds, so the length and the header stay right
         // and the damage shows only further in.
         std::string bytes = RealStoreBytes(file);
         const std::string noise = RandomBytes(1024);
         bytes.replace(bytes.size() / 2, noise.size(), noise);
         return bytes;
     }},
    {"ForeignDatabase", ForeignDatabaseBytes},
};

// GoogleTest finds this by name and prints the case's name in messages instead of the raw bytes of
// the struct.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamagedFileTest : public StoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, MovesItAsideAndStartsFresh) {
    const std::string original = GetParam().make(file_);
    WriteBytes(file_, original);
    // Exactly one file may exist before opening; a journal left over from making the bytes could
    // change what the store does with them.
    ASSERT_TRUE(FilesStartingWith(folder_, "settings.sqlite").size() == 1);

    {
        // "key0" exists in the real stores and "MuiscState=1" stands in the text file, so these
        // checks show that nothing is carried over from the old contents.
        auto store = KeyValueStore::Open(file_);
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_FALSE(store->HasKey("key0"));
        EXPECT_EQ(store->GetInt("MuiscState"), 0);
        store->SetInt("MuiscState", 1);
    }
    // One log line in all, a warning that names both the store's path and the place the old file
    // went to.
    const auto warnings = log_.Lines(LogLevel::Warning);
    ASSERT_EQ(log_.Count(), 1u) << log_.All();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file_.string()), std::string::npos) << warnings[0];

    const auto aside = FilesStartingWith(folder_, "settings.sqlite.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the moved file changed";
    EXPECT_NE(warnings[0].find(aside[0].string()), std::string::npos) << warnings[0];

    // The second opening finds the value written after the replacement and has nothing to report,
    // so the fresh file is a proper store.
    log_.Clear();
    EXPECT_EQ(KeyValueStore::Open(file_)->GetInt("MuiscState"), 1);
    EXPECT_EQ(log_.Count(), 0u) << log_.All();
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, RepeatedDamageNeverOverwritesAnEarlierMovedFile) {
    // The store returned by Open is destroyed at the end of the statement, so the file is closed
    // before the next round writes damage over it.
    for (int round = 0; round < 3; ++round) WriteBytes(file_, "damage " + std::to_string(round)), KeyValueStore::Open(file_);
    auto aside = FilesStartingWith(folder_, "settings.sqlite.damaged-");
    ASSERT_EQ(aside.size(), 3u);
    std::vector<std::string> contents;
    for (const auto& file : aside) contents.push_back(ReadBytes(file));
    // Sorted because the order in which the files are listed need not be the order of the rounds.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"damage 0", "damage 1", "damage 2"}));
}

// A file of zero length counts as a new database and not as damage: nothing is moved aside and
// nothing is logged.
TEST_F(StoreTest, EmptyFileBecomesAStore) {
    WriteBytes(file_, "");
    KeyValueStore::Open(file_)->SetString("GameLanguage", "English");
    EXPECT_EQ(KeyValueStore::Open(file_)->GetString("GameLanguage"), "English");
    EXPECT_EQ(log_.Count(), 0u) << log_.All();
    EXPECT_TRUE(FilesStartingWith(folder_, "settings.sqlite.damaged-").empty());
}

}  // namespace
}  // namespace engine::prefs_test
