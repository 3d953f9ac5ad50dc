/*
 * Feeds small CSV tables to Localization and checks the texts, keys, languages and character sets
 * it gives back, then checks the shipped strings.csv the same way. The base fixture redirects the
 * log into a vector, so a test can check which warnings a load or a lookup wrote as well as what
 * it returned. The shipped-table fixture builds on it and loads the real file before the test body
 * runs. The log sink and the shared Localization are global, so the code here resets them when it
 * is done with them.
 */
#include "engine/ui/localization.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Collects warnings and errors written while a test runs.
class LocalizationTest : public testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture by pointer and so must not outlive it. Info lines are
        // dropped, so a test that expects an empty log fails only on warnings and errors.
        Log::SetSink([this](LogLevel level, std::string_view text) {
            if (level != LogLevel::Info) logged.emplace_back(text);
        });
    }
    // Runs before the fixture is destroyed, so no later message can be written into a dead logged
    // vector.
    void TearDown() override { Log::SetSink({}); }

    std::vector<std::string> logged;
};

// Quoted fields carry what would otherwise end a field or a row: the comma in k_quitConfirm and
// the line breaks in k_twoLines. The last row ends in an empty Chinese-S field, which the fallback
// test needs, and several tests rely on English being the first language column.
constexpr std::string_view kTable =
    "KEY,English,Chinese-T,Chinese-S\n"
    "k_computerTurn,Computer is thinking…,電腦思考中…,电脑思考中…\n"
    "k_quitConfirm,\"Leave, really?\",要離開嗎？,要离开吗？\n"
    "k_twoLines,\"one\ntwo\",\"一\n二\",\n";

TEST_F(LocalizationTest, LooksUpEachLanguage) {
    Localization table;
    ASSERT_TRUE(table.LoadText(kTable, "table"));
    EXPECT_THAT(table.languages(), ElementsAre("English", "Chinese-T", "Chinese-S"));
    EXPECT_THAT(table.keys(), ElementsAre("k_computerTurn", "k_quitConfirm", "k_twoLines"));

    const struct {
        const char* language;
        const char* computerTurn;
        const char* quitConfirm;
    } expected[] = {
        {"English", "Computer is thinking…", "Leave, really?"},
        {"Chinese-T", "電腦思考中…", "要離開嗎？"},
        {"Chinese-S", "电脑思考中…", "要离开吗？"},
    };
    for (const auto& e : expected) {
        ASSERT_TRUE(table.SetLanguage(e.language));
        EXPECT_EQ(table.language(), e.language);
        EXPECT_EQ(table.Get("k_computerTurn"), e.computerTurn);
        EXPECT_EQ(table.Get("k_quitConfirm"), e.quitConfirm);
    }
    // Loading says nothing about the empty Chinese-S text of k_twoLines. That warning comes from
    // Get, and this test never asks for that key.
    EXPECT_TRUE(logged.empty());
}

TEST_F(LocalizationTest, MissingKeyShowsTheKeyAndWarnsOnce) {
    Localization table;
    ASSERT_TRUE(table.LoadText(kTable, "table"));
    EXPECT_EQ(table.Get("k_nothing"), "k_nothing");
    // The repeated lookup returns the same text but logs nothing new, while k_other below still
    // gets its own warning: the limit of one warning holds per key, not per table.
    EXPECT_EQ(table.Get("k_nothing"), "k_nothing");
    EXPECT_EQ(table.Get("k_other"), "k_other");
    EXPECT_THAT(logged, ElementsAre(HasSubstr("missing key k_nothing"), HasSubstr("missing key k_other")));
    // Find is the strict lookup: an absent key gives null, not the key's name.
    EXPECT_EQ(table.Find("k_nothing", "English"), nullptr);
}

TEST_F(LocalizationTest, EmptyTextFallsBackToTheFirstLanguageAndWarnsOnce) {
    Localization table("Chinese-S");
    ASSERT_TRUE(table.LoadText(kTable, "table"));
    // The table has a Chinese-S column, so that language stays selected. Only this one text is
    // empty, and Get takes it from the first column, English, instead.
    EXPECT_EQ(table.Get("k_twoLines"), "one\ntwo");
    EXPECT_EQ(table.Get("k_twoLines"), "one\ntwo");
    EXPECT_THAT(logged, ElementsAre(HasSubstr("k_twoLines has no Chinese-S text")));
}

TEST_F(LocalizationTest, UnknownLanguageKeepsTheCurrentOne) {
    // Declared before the table because the hook refers to it, so it is destroyed after the table
    // that holds the hook.
    std::vector<std::string> stored;
    Localization table("Chinese-T", [&](const std::string& language) { stored.push_back(language); });
    ASSERT_TRUE(table.LoadText(kTable, "table"));
    // Read after the load, so that the comparison below measures the refused SetLanguage alone.
    const int revision = table.revision();

    EXPECT_FALSE(table.SetLanguage("Klingon"));
    EXPECT_EQ(table.language(), "Chinese-T");
    EXPECT_EQ(table.Get("k_computerTurn"), "電腦思考中…");
    EXPECT_EQ(table.revision(), revision);
    EXPECT_TRUE(stored.empty());
    EXPECT_THAT(logged, ElementsAre(HasSubstr("unknown language \"Klingon\"")));
}

// The hook runs on each accepted SetLanguage, even when the language is already the current one,
// but not for the load: stored holds just the two explicit calls. The revision is stricter and
// rises by one for the two calls together.
TEST_F(LocalizationTest, EveryLanguageGivenReachesTheHook) {
    std::vector<std::string> stored;
    Localization table("Chinese-T", [&](const std::string& language) { stored.push_back(language); });
    ASSERT_TRUE(table.LoadText(kTable, "table"));
    EXPECT_EQ(table.language(), "Chinese-T");  // the stored choice, kept by the load

    const int revision = table.revision();
    table.SetLanguage("Chinese-S");
    table.SetLanguage("Chinese-S");
    EXPECT_THAT(stored, ElementsAre("Chinese-S", "Chinese-S"));
    EXPECT_EQ(table.revision(), revision + 1);  // only a real change makes labels look again

    // An empty handler disconnects the hook, so the switch to English leaves the count at 2.
    table.SetLanguageChangedHandler({});
    table.SetLanguage("English");
    EXPECT_EQ(stored.size(), 2u);
}

TEST_F(LocalizationTest, InitialLanguageMissingFromTheTableFallsBackToTheFirst) {
    Localization table("Esperanto");
    ASSERT_TRUE(table.LoadText(kTable, "table"));
    EXPECT_EQ(table.language(), "English");
    EXPECT_THAT(logged, ElementsAre(HasSubstr("no language \"Esperanto\"")));
}

TEST_F(LocalizationTest, RejectedTableKeepsTheOneBefore) {
    Localization table;
    ASSERT_TRUE(table.LoadText(kTable, "good"));
    // In each case error is a part of the one message expected. The first also shows that the name
    // given to LoadText leads the message and that an open quote is reported at the line where it
    // starts. The header must read KEY in capitals and name at least one language, with no name
    // empty or repeated.
    const struct {
        std::string text;
        std::string error;
    } bad[] = {
        {"KEY,English\nk_a,\"open\n", "bad: unterminated quoted field starting on line 2"},
        {"", "the first row must read KEY"},
        {"key,English\n", "the first row must read KEY"},
        {"KEY\nk_a\n", "the first row must read KEY"},
        {"KEY,English,English\n", "repeated language name \"English\""},
        {"KEY,English,\n", "empty or repeated language name \"\""},
    };
    for (const auto& b : bad) {
        // Cleared for each case, so ElementsAre also proves that a bad table causes exactly one
        // message.
        logged.clear();
        EXPECT_FALSE(table.LoadText(b.text, "bad")) << b.text;
        EXPECT_THAT(logged, ElementsAre(HasSubstr(b.error))) << b.text;
        // A failed load must leave the earlier table untouched, so the text still comes from the
        // good one.
        EXPECT_EQ(table.Get("k_computerTurn"), "Computer is thinking…");
    }
    logged.clear();
    EXPECT_FALSE(table.Load("/nonexistent/strings.csv"));
    EXPECT_THAT(logged, ElementsAre(HasSubstr("cannot read /nonexistent/strings.csv")));
}

TEST_F(LocalizationTest, FaultyRowsAreReportedWithTheirLine) {
    Localization table;
    ASSERT_TRUE(table.LoadText("KEY,English,Chinese-T\n"
                               "k_a,A,甲\n"
                               ",orphan,孤\n"
                               "k_a,again,再\n"
                               "k_short,Short\n"
                               "k_bad,\xFF,壞\n",
                               "rows.csv"));
    EXPECT_THAT(logged, ElementsAre(HasSubstr("rows.csv:3: row without a key"),
                                    HasSubstr("rows.csv:4: repeated key k_a"),
                                    HasSubstr("rows.csv:5: k_short has 1 texts for 2 languages"),
                                    HasSubstr("rows.csv:6: k_bad has text that is not UTF-8")));
    EXPECT_THAT(table.keys(), ElementsAre("k_a", "k_short", "k_bad"));
    // The first row for a repeated key wins.
    EXPECT_EQ(table.Get("k_a"), "A");
    // A text the row left out is stored as an empty string, so Find returns a pointer to it and
    // not null.
    ASSERT_NE(table.Find("k_short", "Chinese-T"), nullptr);
    EXPECT_EQ(*table.Find("k_short", "Chinese-T"), "");
}

TEST_F(LocalizationTest, CharactersAreDistinctSortedAndWithoutLineBreaks) {
    Localization table;
    ASSERT_TRUE(table.LoadText("KEY,English,Chinese-T,Chinese-S\n"
                               "k_a,\"ba\nab\",電電,电\n"
                               "k_b,a!,\"無\n\",\n",
                               "chars"));
    // The English texts give b, a, a, b, a and !, which sort by code point to "!ab" once repeats
    // and the line break are gone.
    EXPECT_EQ(table.Characters("English"), U"!ab");
    EXPECT_EQ(table.Characters("Chinese-T"), U"無電");
    EXPECT_EQ(table.Characters("Chinese-S"), U"电");
    // Without a language the sets are merged and sorted again, so 电 (U+7535) lands between 無
    // (U+7121) and 電 (U+96FB).
    EXPECT_EQ(table.Characters(), U"!ab無电電");
    EXPECT_EQ(table.Characters("Klingon"), U"");
}

TEST_F(LocalizationTest, SharedInstanceIsTheInstalledOne) {
    auto table = std::make_unique<Localization>("Chinese-S");
    // Install takes ownership, so the address is noted first to check that Shared returns this
    // very object.
    Localization* raw = table.get();
    Localization::Install(std::move(table));
    EXPECT_EQ(&Localization::Shared(), raw);
    EXPECT_EQ(Localization::Shared().language(), "Chinese-S");
    Localization::Install(nullptr);
    EXPECT_EQ(Localization::Shared().language(), "English");  // a fresh default one
    EXPECT_EQ(Localization::Shared().Get("k_ready"), "k_ready");  // empty until a table is loaded
}

// The shipped table.

std::filesystem::path ShippedTable() {
    // An environment variable can point the test at another assets folder; otherwise the path
    // fixed at compile time is used.
    const char* assets = std::getenv("STERNHALMA_ASSETS");
    return std::filesystem::path(assets ? assets : STERNHALMA_SOURCE_ASSETS) / "strings.csv";
}

class ShippedStringsTest : public LocalizationTest {
protected:
    void SetUp() override {
        // The base SetUp must come first, or warnings from the load below would miss the logged
        // vector. If the load fails, the fatal assertion keeps the test body from running.
        LocalizationTest::SetUp();
        ASSERT_TRUE(table.Load(ShippedTable()));
    }
    Localization table;
};

TEST_F(ShippedStringsTest, LoadsCleanlyWithEveryTextInEveryLanguage) {
    // The streamed front() is evaluated only when the check fails, which is when logged has a
    // first element.
    EXPECT_TRUE(logged.empty()) << logged.front();
    EXPECT_THAT(table.languages(), ElementsAre("English", "Chinese-T", "Chinese-S"));
    for (const std::string& key : table.keys()) {
        EXPECT_TRUE(key.starts_with("k_")) << key;
        for (const std::string& language : table.languages()) {
            EXPECT_FALSE(table.Find(key, language)->empty()) << key << " in " << language;
        }
    }
}

TEST_F(ShippedStringsTest, HoldsEveryKeyTheGameShows) {
    // Written out by hand and not read from the table, so a key deleted or renamed in strings.csv
    // fails here instead of appearing on screen as its own name.
    const char* gameKeys[] = {
        "k_ready", "k_sequenceOrder", "k_play", "k_playerSelecting", "k_computerTurn",
        "k_playerPassTurn", "k_playerSelectTarget", "k_playerCompleted", "k_undo",
        "k_allPlayerCompleted", "k_step", "k_musicOn", "k_musicOff", "k_soundOn", "k_soundOff",
        "k_3dViewOn", "k_3dViewOff", "k_longJump", "k_noLongJump",
        // The interface's own captions.
        "k_btnFinish", "k_btnUndo", "k_btnPass", "k_btnHome", "k_btnOptions", "k_optionsTitle",
        "k_quit", "k_quitTitle", "k_quitConfirm", "k_yes", "k_no", "k_confirm", "k_cancel",
        "k_back", "k_resultsTitle", "k_ok", "k_title", "k_start", "k_rooms", "k_roomPlay",
        "k_options", "k_language", "k_review", "k_moreGames", "k_privacy", "k_exit",
        "k_quitGameConfirm", "k_return", "k_langEnglish", "k_langChineseT", "k_langChineseS",
        "k_seat0", "k_seat1", "k_seat2", "k_seat3", "k_seat4", "k_seat5",
        // Taking up an interrupted match, and the places on the results panel.
        "k_continue", "k_place1", "k_place2", "k_place3", "k_place4", "k_place5", "k_place6"};
    for (const char* key : gameKeys) {
        for (const std::string& language : table.languages()) {
            // These keys come from outside the table, so a missing one is reported as a failure
            // rather than dereferenced.
            const std::string* text = table.Find(key, language);
            EXPECT_TRUE(text && !text->empty()) << key << " in " << language;
        }
    }
}

TEST_F(ShippedStringsTest, TraditionalAndSimplifiedUseTheirOwnCharacters) {
    // Each pair is the same word in both scripts, so a column pasted into the wrong place fails on
    // its characters.
    const struct {
        const char* key;
        const char* traditional;
        const char* simplified;
    } cases[] = {
        {"k_computerTurn", "電", "电"},
        {"k_allPlayerCompleted", "遊戲", "游戏"},
        {"k_musicOn", "樂", "乐"},
        {"k_language", "語", "语"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(*table.Find(c.key, "Chinese-T"), HasSubstr(c.traditional)) << c.key;
        EXPECT_THAT(*table.Find(c.key, "Chinese-S"), HasSubstr(c.simplified)) << c.key;
        EXPECT_NE(*table.Find(c.key, "Chinese-T"), *table.Find(c.key, "Chinese-S")) << c.key;
    }
    // The glyph sets stay apart, so each font atlas holds only its own script's forms.
    const std::u32string traditional = table.Characters("Chinese-T");
    const std::u32string simplified = table.Characters("Chinese-S");
    EXPECT_NE(traditional.find(U'電'), std::u32string::npos);
    EXPECT_EQ(traditional.find(U'电'), std::u32string::npos);
    EXPECT_NE(simplified.find(U'电'), std::u32string::npos);
    EXPECT_EQ(simplified.find(U'電'), std::u32string::npos);
}

}  // namespace
}  // namespace engine
