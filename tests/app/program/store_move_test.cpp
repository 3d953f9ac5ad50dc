// The settings store left at the earlier place moves to the current one once, whole, and a
// move cut short anywhere is finished by the next start.
#include "app/program/store_move.hpp"

#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/prefs/key_value_store.hpp"
#include "engine/prefs/prefs.hpp"
#include "support/json_value.hpp"
#include "program_process.hpp"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class StoreMove : public ::testing::Test {
protected:
    StoreMove() : earlier(home.path() / "share/brasskit/sternhalma"), current(home.path() / "share/sternhalma") {}

    // A real store at the earlier place, holding `value` under "Key", and a font built beside it.
    void MakeEarlierStore(int value) {
        fs::create_directories(earlier);
        {
            auto store = engine::KeyValueStore::Open(earlier / engine::kStoreFileName);
            store->SetInt("Key", value);
            store->Save();
        }
        Write(earlier / "fonts/English-SDF.sdfcache", "font");
    }
    int StoredValue(const fs::path& folder) {
        auto store = engine::KeyValueStore::Open(folder / engine::kStoreFileName);
        return store->GetInt("Key", -1);
    }

    ScratchFolder home;
    fs::path earlier, current;
};

TEST_F(StoreMove, MovesTheStoreOnceAndLeavesNoEmptyFoldersBehind) {
    MakeEarlierStore(7);
    EXPECT_TRUE(MoveEarlierStore(earlier, current));
    EXPECT_EQ(StoredValue(current), 7);
    EXPECT_FALSE(fs::exists(earlier));
    EXPECT_FALSE(fs::exists(earlier.parent_path()));
    EXPECT_FALSE(fs::exists(current / "settings.sqlite.moving"));

    // A store at the earlier place again (an older version run since) is not moved over the new one.
    MakeEarlierStore(8);
    EXPECT_TRUE(MoveEarlierStore(earlier, current));
    EXPECT_EQ(StoredValue(current), 7);
    EXPECT_EQ(StoredValue(earlier), 8);
}

TEST_F(StoreMove, KeepsWhatThePlayerPutBesideTheEarlierStore) {
    MakeEarlierStore(3);
    Write(earlier / "notes.txt", "mine");
    EXPECT_TRUE(MoveEarlierStore(earlier, current));
    EXPECT_EQ(Read(earlier / "notes.txt"), "mine");
    EXPECT_FALSE(fs::exists(earlier / "fonts"));
    EXPECT_FALSE(fs::exists(earlier / engine::kStoreFileName));
}

TEST_F(StoreMove, TakesTheJournalAlongAndDropsAStaleOne) {
    MakeEarlierStore(5);
    Write(earlier / "settings.sqlite-journal", "journal of a killed commit");
    EXPECT_TRUE(MoveEarlierStore(earlier, current));
    EXPECT_EQ(Read(current / "settings.sqlite-journal"), "journal of a killed commit");
    EXPECT_FALSE(fs::exists(earlier / "settings.sqlite-journal"));

    // A journal left at the new place by a cut move, when the store no longer has one.
    fs::remove_all(current);
    MakeEarlierStore(6);
    Write(current / "settings.sqlite-journal", "stale");
    EXPECT_TRUE(MoveEarlierStore(earlier, current));
    EXPECT_FALSE(fs::exists(current / "settings.sqlite-journal"));
    EXPECT_EQ(StoredValue(current), 6);
}

TEST_F(StoreMove, AMoveCutShortIsFinishedByTheNextStart) {
    // What a kill leaves at each step: a half-copied temporary, or the journal moved ahead.
    for (const char* left : {"settings.sqlite.moving", "settings.sqlite-journal.moving"}) {
        fs::remove_all(home.path() / "share");
        MakeEarlierStore(9);
        Write(current / left, "half a fi");
        EXPECT_TRUE(MoveEarlierStore(earlier, current)) << left;
        EXPECT_EQ(StoredValue(current), 9) << left;
    }
}

TEST_F(StoreMove, AFolderThatCannotBeMadeLeavesTheStoreWhereItIs) {
    MakeEarlierStore(4);
    Write(home.path() / "share/file", "not a folder");
    std::vector<std::string> logged;
    engine::Log::SetSink([&logged](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    EXPECT_FALSE(MoveEarlierStore(earlier, home.path() / "share/file/sternhalma"));
    engine::Log::SetSink({});
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_EQ(StoredValue(earlier), 4);
    EXPECT_TRUE(fs::exists(earlier / "fonts"));
}

// Through the program: a player's earlier settings (a chosen language) are read after the move.
TEST_F(StoreMove, TheProgramMovesTheEarlierStoreOfItsHome) {
    const fs::path data = home.path() / ".local/share";
    earlier = data / "brasskit/sternhalma";
    fs::create_directories(earlier);
    {
        auto store = engine::KeyValueStore::Open(earlier / engine::kStoreFileName);
        store->SetInt("Initialized", 1);
        store->SetInt("GameLanguage", 1);
        store->Save();
    }
    const fs::path script = home.path() / "state.txt";
    Write(script, "state\n");
    // A table with a character the build's own fonts lack, so the fonts are built and kept in
    // the cache rather than read from those the build made.
    const fs::path assets = home.path() / "assets";
    fs::copy(STERNHALMA_SOURCE_ASSETS, assets);
    std::ofstream(assets / "strings.csv", std::ios::app) << "k_cacheProbe,\u03A9,\u03A9,\u03A9\n";
    const ProgramRun run = RunProgram({"--headless", "--script", script.string()},
                                      {{"HOME", home.path().string()}, {"STERNHALMA_ASSETS", assets.string()},
                                       {"XDG_DATA_HOME", std::nullopt},
                                       {"XDG_CACHE_HOME", std::nullopt}, {"LANGUAGE", std::nullopt},
                                       {"LC_ALL", std::nullopt}, {"LANG", "C"}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(JsonValue::Parse(run.out)["language"].asString(), "Chinese-T");
    EXPECT_TRUE(fs::exists(data / "sternhalma" / engine::kStoreFileName));
    EXPECT_FALSE(fs::exists(data / "brasskit"));
    EXPECT_FALSE(fs::is_empty(home.path() / ".cache/sternhalma/fonts"));
}

}  // namespace
