/*
 * Checks the parser of the key = value settings file through its two results: the settings it
 * returns and the messages it logs. The fixture redirects the log into a list while a test runs,
 * which is how skipped lines, repeats and gaps are seen. Parse takes the text and a name for its
 * messages, while Load takes a path. A faulty line costs only itself, and its neighbours still
 * count.
 */
#include "device/backend/build_settings.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class BuildSettingsTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink([this](engine::LogLevel, std::string_view text) { logged.emplace_back(text); });
    }
    // The sink holds this fixture's address, so it has to be gone before the fixture is destroyed.
    void TearDown() override { engine::Log::SetSink({}); }

    std::vector<std::string> logged;
};

// Covers blanks present and absent round the equals sign, a carriage return and outer blanks. The
// developer page has an equals sign inside its value, so only the first one in a line separates
// key from value. The number of lines, twelve, matters to the test of a repeated setting.
constexpr std::string_view kComplete =
    "# notes and blank lines are skipped\n"
    "\n"
    "plugin.advertUnit1 = ca-app-pub-1234567890123456/1111111111\n"
    "plugin.advertUnit2=ca-app-pub-1234567890123456/2222222222\r\n"
    "  plugin.serviceAppId =  0123456789abcdef01234567  \n"
    "plugin.serviceSignature = 0123456789abcdef0123456789abcdef01234567\n"
    "developerPage = https://play.google.com/store/apps/dev?id=123\n"
    "privacyPolicy = https://example.org/privacy\n"
    "packageName = com.brasskit.sternhalma\n"
    "currentGameName = sternhalma\n"
    "promotion = sternhalma, com.brasskit.sternhalma\n"
    "promotion = reversi,com.brasskit.reversi\n";

TEST_F(BuildSettingsTest, ReadsEverySetting) {
    const BuildSettings s = BuildSettings::Parse(kComplete, "complete.ini");
    EXPECT_THAT(logged, IsEmpty());
    EXPECT_EQ(s.plugin.advertUnit1, "ca-app-pub-1234567890123456/1111111111");
    EXPECT_EQ(s.plugin.advertUnit2, "ca-app-pub-1234567890123456/2222222222");
    EXPECT_EQ(s.plugin.serviceAppId, "0123456789abcdef01234567");
    EXPECT_EQ(s.plugin.serviceSignature, "0123456789abcdef0123456789abcdef01234567");
    EXPECT_EQ(s.developerPage, "https://play.google.com/store/apps/dev?id=123");
    EXPECT_EQ(s.privacyPolicy, "https://example.org/privacy");
    EXPECT_EQ(s.packageName, "com.brasskit.sternhalma");
    EXPECT_EQ(s.currentGameName, "sternhalma");
    ASSERT_EQ(s.promotion.size(), 2u);
    EXPECT_EQ(s.promotion[1].picture, "reversi");
    EXPECT_EQ(s.promotion[1].packageName, "com.brasskit.reversi");
}

TEST_F(BuildSettingsTest, AcceptsEachFormItsSettingAllows) {
    // A unit's publisher may be digits alone or words joined by dashes. A package identifier may
    // have just two parts and may contain capitals, underscores and digits.
    const char* lines[] = {"plugin.advertUnit1 = 1234/5678", "plugin.advertUnit1 = pub-1/2",
                           "packageName = a.b", "packageName = com.Brass_kit.game2",
                           "developerPage = https://example.org/dev?id=1&x=%20"};
    for (const char* line : lines) {
        logged.clear();
        BuildSettings::Parse(std::string(line) + "\n", "forms.ini");
        // One line alone leaves other settings unset, and such gaps are logged too, so the check
        // looks for the word skipped and not for an empty log.
        for (const std::string& l : logged) EXPECT_THAT(l, testing::Not(HasSubstr("skipped"))) << line;
    }
}

TEST_F(BuildSettingsTest, FaultyLinesAreReportedWithTheirNumberAndSkipped) {
    // The report is the start of the message after the file name and line number. Near misses mark
    // the limits: ca--pub-123/1 has an empty word between its dashes, com.9lives a part that
    // starts with a digit, and sternhalma no dot.
    const struct {
        const char* line;
        const char* report;
    } cases[] = {
        {"just words", "expected key = value"},
        {"colour = red", "unknown setting \"colour\""},
        {"plugin.advertUnit1 = ca-app-pub-123", "plugin.advertUnit1 must be publisher/unit"},
        {"plugin.advertUnit2 = ca-app-pub-123/12a", "plugin.advertUnit2 must be publisher/unit"},
        {"plugin.advertUnit1 = ca--pub-123/1", "plugin.advertUnit1 must be publisher/unit"},
        {"plugin.advertUnit1 = ca-app-pub-/1", "plugin.advertUnit1 must be publisher/unit"},
        {"plugin.advertUnit1 = CA-app-pub-1/1", "plugin.advertUnit1 must be publisher/unit"},
        {"plugin.serviceAppId = 0123456789ABCDEF01234567", "plugin.serviceAppId must be 24 lowercase"},
        {"plugin.serviceSignature = 0123456789abcdef", "plugin.serviceSignature must be 40 lowercase"},
        {"developerPage = javascript:alert(1)", "developerPage must be an https address"},
        {"privacyPolicy = http://example.org/privacy", "privacyPolicy must be an https address"},
        {"packageName = com.brasskit&x=1", "packageName must be a package identifier"},
        {"packageName = sternhalma", "packageName must be a package identifier"},
        {"packageName = com..brasskit", "packageName must be a package identifier"},
        {"packageName = com.9lives", "packageName must be a package identifier"},
        {"packageName = com.brasskit.", "packageName must be a package identifier"},
        {"developerPage = https://", "developerPage must be an https address"},
        {"developerPage = https://example.org/a b", "developerPage must be an https address"},
        {"currentGameName = two words", "currentGameName must be a picture name"},
        {"promotion = reversi", "promotion must be \"picture, package identifier\""},
        {"promotion = , com.brasskit.reversi", "promotion must be \"picture, package identifier\""},
        {"promotion = reversi, com.brasskit.reversi?x", "promotion must be \"picture, package identifier\""},
    };
    for (const auto& c : cases) {
        logged.clear();
        const std::string text = "promotion = go, com.brasskit.go\n" + std::string(c.line) + "\n";
        const BuildSettings s = BuildSettings::Parse(text, "faulty.ini");
        ASSERT_FALSE(logged.empty()) << c.line;
        // Faults are logged before the summary of gaps, so the first message is the one to check.
        EXPECT_THAT(logged.front(), HasSubstr(std::string("faulty.ini:2: ") + c.report)) << c.line;
        EXPECT_THAT(logged.front(), HasSubstr("line skipped")) << c.line;
        EXPECT_EQ(s.promotion.size(), 1u) << c.line;
        EXPECT_EQ(s.currentGameName, "") << c.line;
        EXPECT_EQ(s.packageName, "") << c.line;
        EXPECT_EQ(s.developerPage, "") << c.line;
        EXPECT_EQ(s.plugin.advertUnit1, "") << c.line;
    }
}

TEST_F(BuildSettingsTest, RepeatedSettingKeepsTheFirstValue) {
    const BuildSettings s = BuildSettings::Parse(std::string(kComplete) + "packageName = com.other.app\n", "x.ini");
    EXPECT_EQ(s.packageName, "com.brasskit.sternhalma");
    EXPECT_THAT(logged, ElementsAre(HasSubstr("x.ini:13: packageName is set again")));
}

TEST_F(BuildSettingsTest, GapsAreReportedInOneLine) {
    const BuildSettings s = BuildSettings::Parse("packageName = com.brasskit.sternhalma\n", "gaps.ini");
    // Missing names share one message. The substring ends at the third name, so it leaves open
    // what follows.
    EXPECT_THAT(logged, ElementsAre(HasSubstr("gaps.ini has no currentGameName developerPage plugin.advertUnit1"),
                                    HasSubstr("promotes no app but this one")));
    EXPECT_EQ(s.packageName, "com.brasskit.sternhalma");
}

// Cutting the text at its last promotion line leaves all other settings in place, so the missing
// second app is the sole thing to report.
TEST_F(BuildSettingsTest, PromotionOfOnlyThisAppIsReported) {
    // The promotion button draws rows until it finds another app's, so it needs one.
    BuildSettings::Parse(std::string(kComplete.substr(0, kComplete.rfind("promotion = reversi"))), "own.ini");
    EXPECT_THAT(logged, ElementsAre(HasSubstr("own.ini promotes no app but this one")));
}

TEST_F(BuildSettingsTest, MissingFileGivesEmptySettingsAndSaysSo) {
    const BuildSettings s = BuildSettings::Load("/nonexistent/config.ini");
    // Exactly one message: an unreadable file is not also reported as a list of gaps.
    EXPECT_THAT(logged, ElementsAre(HasSubstr("cannot read /nonexistent/config.ini")));
    EXPECT_EQ(s.packageName, "");
    EXPECT_EQ(s.plugin.advertUnit1, "");
    EXPECT_THAT(s.promotion, IsEmpty());
}

TEST_F(BuildSettingsTest, ShippedFileIsCompleteAndWellFormed) {
    // When set, this variable picks the assets folder; otherwise the path fixed at compile time is
    // used.
    const char* assets = std::getenv("STERNHALMA_ASSETS");
    const BuildSettings s =
        BuildSettings::Load(std::string(assets ? assets : STERNHALMA_SOURCE_ASSETS) + "/config.ini");
    EXPECT_THAT(logged, IsEmpty());
    EXPECT_EQ(s.promotion.size(), 10u);
    int ownRows = 0;
    // The comparison adds 0 or 1, so this counts the rows whose picture is the current game's
    // name.
    for (const PromotedApp& app : s.promotion) ownRows += app.picture == s.currentGameName;
    EXPECT_EQ(ownRows, 1);
    EXPECT_TRUE(s.developerPage.starts_with("https://play.google.com/store/apps/dev?id=")) << s.developerPage;
}

}  // namespace
