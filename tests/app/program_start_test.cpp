// The program as started from a shell: what it refuses, what it finds out about the system
// it runs on, and how it tells the person.
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "json_value.hpp"
#include "program_process.hpp"

namespace {

using ::testing::HasSubstr;

// The locale variables the C library reads for messages, all cleared but the one given.
EnvironmentChanges OnlyLang(const std::string& lang) {
    return {{"LANGUAGE", std::nullopt}, {"LC_ALL", std::nullopt}, {"LC_MESSAGES", std::nullopt}, {"LANG", lang}};
}

TEST(ProgramStart, RefusesAMatchWithNobody) {
    ScratchFolder data;
    const ProgramRun run = RunProgram({"--headless", "--frames", "5", "--scene", "GameScene", "--seats",
                                       "none,none,none,none,none,none", "--data-dir", data.path().string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, HasSubstr("--seats"));
    EXPECT_THAT(run.err, HasSubstr("at least one"));
}

TEST(ProgramStart, AFirstHeadlessRunSpeaksTheSystemLanguage) {
    const std::pair<std::string, std::string> cases[] = {
        {"zh_TW.UTF-8", "Chinese-T"}, {"zh_CN.UTF-8", "Chinese-S"}, {"en_GB.UTF-8", "English"}};
    // One folder for every case, so the fonts built by the first run serve the others; the
    // settings are removed before each, which makes each run a first one.
    ScratchFolder data;
    const auto script = data.path() / "state.txt";
    std::ofstream(script) << "state\n";
    for (const auto& [lang, language] : cases) {
        std::filesystem::remove(data.path() / "settings.sqlite");
        const ProgramRun run =
            RunProgram({"--headless", "--data-dir", data.path().string(), "--script", script.string()}, OnlyLang(lang));
        ASSERT_EQ(run.exitCode, 0) << lang << "\n" << run.err;
        EXPECT_EQ(JsonValue::Parse(run.out)["language"].asString(), language) << lang;
    }
}

TEST(ProgramStart, WithoutADisplayItSaysSoInsteadOfRunningUnseen) {
    ScratchFolder data;
    const EnvironmentChanges noDisplay{
        {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}};
    const ProgramRun run = RunProgram({"--frames", "5", "--data-dir", data.path().string()}, noDisplay);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("cannot open a window"));
    EXPECT_THAT(run.err, HasSubstr("--headless"));

    // A driver the person names is theirs to choose, display or not.
    EnvironmentChanges chosen = noDisplay;
    chosen["SDL_VIDEODRIVER"] = "offscreen";
    const ProgramRun offscreen = RunProgram({"--frames", "5", "--data-dir", data.path().string()}, chosen);
    EXPECT_EQ(offscreen.exitCode, 0) << offscreen.err;
}

}  // namespace
