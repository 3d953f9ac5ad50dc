/*
 * Checks ParseCommandLine and ParseSeatWords on word lists, without starting the program. An
 * accepted line leaves error empty and its values in options; a refused one is recognised by its
 * error text. The first tests cover accepted and refused input broadly, and the later ones fix the
 * attached-value forms, the exact messages and the seat codes.
 */
#include <gtest/gtest.h>

#include "app/program/command_line.hpp"

namespace {

TEST(CommandLine, ReadsEveryOption) {
    const auto r = ParseCommandLine({"--headless", "--frames", "30", "--seed", "7", "--data-dir", "/tmp/x", "--scene",
                                     "GameScene", "--seats", "human,none,none,ai,none,none", "--long-jump", "off"});
    // An assertion rather than an expectation, since the options mean little once parsing has
    // failed.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 30);
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.scene, "GameScene");
    // Seats keep their order, each word becoming its code: human 0, ai 1, none 4.
    EXPECT_EQ(r.options.seats, (std::array<int, 6>{0, 4, 4, 1, 4, 4}));
    EXPECT_EQ(r.options.longJump, false);
}

TEST(CommandLine, RefusesWhatItDoesNotKnow) {
    // Among the seat lists, one is too short, one has seven words, one holds an unknown word and
    // one leaves every seat empty.
    const std::vector<std::vector<std::string>> bad{
        {"--nonsense"}, {"--frames"}, {"--frames", "-3"}, {"--frames", "3x"}, {"--seed", "abc"},
        {"--long-jump", "maybe"}, {"--matches", "0"}, {"extra"}, {"--seats", "human,ai"},
        {"--seats", "human,none,none,ai,none,none,none"}, {"--seats", "human,robot,none,ai,none,none"},
        {"--seats", "none,none,none,none,none,none"},
    };
    // The label is only the first word, so failures of two --frames lines look alike.
    for (const auto& line : bad) EXPECT_NE(ParseCommandLine(line).error, "") << line[0];
}

TEST(CommandLine, TakesShortFormsAndAttachedValues) {
    // Only the first equals sign separates name from value, so the folder keeps its own: /tmp/a=b.
    // The closing --frames=5 belongs to --script, which is why frames must still be 30 below.
    const auto r = ParseCommandLine({"-h", "-v", "--verbose", "--frames=30", "--seats=human,ai,none,none,none,none",
                                     "--data-dir=/tmp/a=b", "--script", "--frames=5"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.help);
    EXPECT_TRUE(r.options.version);
    EXPECT_TRUE(r.options.verbose);
    EXPECT_EQ(r.options.frames, 30);
    EXPECT_EQ(r.options.seats, (std::array<int, 6>{0, 1, 4, 4, 4, 4}));
    EXPECT_EQ(r.options.dataDir, "/tmp/a=b");
    // A value given as the next word is taken whole, even when it looks like an option.
    EXPECT_EQ(r.options.script, "--frames=5");
}

TEST(CommandLine, SaysWhatIsWrongInOneLine) {
    // "--frames" has no value at all, while "--frames=" has an empty one, and the two get
    // different messages.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--nonsense"}, "unknown option: --nonsense"},
        {{"-x"}, "unknown option: -x"},
        {{"extra"}, "unexpected argument: extra"},
        {{"--help=yes"}, "option --help takes no value"},
        {{"--frames"}, "option --frames needs a value"},
        {{"--frames="}, "bad value for --frames:  (a whole number of at least 0 is needed)"},
        {{"--seats=none,none,none,none,none,none"},
         "bad value for --seats: none,none,none,none,none,none (at least one seat must be taken)"},
    };
    for (const auto& [line, error] : cases) EXPECT_EQ(ParseCommandLine(line).error, error) << line[0];
    EXPECT_EQ(UsageErrorLine("unknown option: -x"), "sternhalma: unknown option: -x; try --help\n");
}

TEST(SeatWords, EveryWordHasItsCode) {
    EXPECT_EQ(ParseSeatWords("human,ai,strong,weak,none,human"), (std::array<int, 6>{0, 1, 2, 3, 4, 0}));
    // The trailing comma makes an empty sixth word, which is refused rather than taken as none.
    EXPECT_EQ(ParseSeatWords("human,ai,strong,weak,none,"), std::nullopt);
}

}  // namespace
