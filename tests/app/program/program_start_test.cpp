// The program as started from a shell: what it refuses, what it finds out about the system
// it runs on, and how it tells the person.
#include <algorithm>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/json_value.hpp"
#include "program_process.hpp"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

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

TEST(ProgramStart, AUsageErrorIsOneLineThatPointsAtTheHelp) {
    for (const std::vector<std::string>& line : std::vector<std::vector<std::string>>{
             {"--nonsense"}, {"--frames=many"}, {"--simulate", "--seats", "human,ai,none,none,none,none"}}) {
        const ProgramRun run = RunProgram(line);
        EXPECT_EQ(run.exitCode, 2) << line[0];
        EXPECT_EQ(run.out, "") << line[0];
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_THAT(run.err, HasSubstr("try --help")) << line[0];
    }
    const std::pair<std::string, std::string> helps[] = {{"-h", "Usage: sternhalma"}, {"-v", "sternhalma "}};
    for (const auto& [option, start] : helps) {
        const ProgramRun run = RunProgram({option});
        EXPECT_EQ(run.exitCode, 0) << option;
        EXPECT_TRUE(run.out.starts_with(start)) << option << ": " << run.out;
    }
}

TEST(ProgramStart, InfoLinesOnlyWhenAskedFor) {
    ScratchFolder data;
    const std::vector<std::string> run{"--headless", "--frames", "2", "--data-dir", data.path().string()};
    const ProgramRun quiet = RunProgram(run);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_THAT(quiet.err, Not(HasSubstr("[info]")));

    std::vector<std::string> verbose = run;
    verbose.push_back("--verbose");
    const ProgramRun told = RunProgram(verbose);
    ASSERT_EQ(told.exitCode, 0) << told.err;
    EXPECT_THAT(told.err, HasSubstr("[info] assets: "));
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
    // The GL driver's caches outlive the window with no library name to suppress them by (as
    // in the window tests); the sanitizers' other checks stay on.
    chosen["ASAN_OPTIONS"] = "detect_leaks=0";
    const ProgramRun offscreen = RunProgram({"--frames", "5", "--data-dir", data.path().string()}, chosen);
    EXPECT_EQ(offscreen.exitCode, 0) << offscreen.err;
}

// Places the environment alone would make up (relative, or the root) are never used: the
// settings last for the run, and the program says so.
TEST(ProgramStart, WithoutAUsableHomeTheSettingsStayInMemory) {
    ScratchFolder cwd;
    const ProgramRun run = RunProgram({"--headless", "--frames", "2"},
                                      {{"HOME", std::nullopt}, {"XDG_DATA_HOME", "relative"}, {"XDG_CACHE_HOME", "/"}},
                                      cwd.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.err, HasSubstr("[warning] settings: "));
    EXPECT_TRUE(std::filesystem::is_empty(cwd.path()));
}

}  // namespace
