/*
 * Feeds word lists to the command-line parser and checks the options or the error text that come
 * back. An empty error means success, and the seat parser reports bad input as an empty optional
 * instead.
 */
#include <gtest/gtest.h>

#include "app/command_line.hpp"

namespace {

TEST(CommandLine, ReadsEveryOption) {
    const auto r = ParseCommandLine({"--headless", "--frames", "30", "--seed", "7", "--data-dir", "/tmp/x", "--scene",
                                     "GameScene", "--seats", "human,none,none,ai,none,none", "--long-jump", "off"});
    // Stops the test here on a parse error, as the options below would then mean little.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 30);
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.scene, "GameScene");
    EXPECT_EQ(r.options.seats, (std::array<int, 6>{0, 4, 4, 1, 4, 4}));
    EXPECT_EQ(r.options.longJump, false);
}

TEST(CommandLine, RefusesWhatItDoesNotKnow) {
    // Covers unknown names, missing values, numbers with bad signs or trailing letters, and seat
    // lists of the wrong length. Six times "none" is refused although each word is valid.
    const std::vector<std::vector<std::string>> bad{
        {"--nonsense"}, {"--frames"}, {"--frames", "-3"}, {"--frames", "3x"}, {"--seed", "abc"},
        {"--long-jump", "maybe"}, {"--matches", "0"}, {"extra"}, {"--seats", "human,ai"},
        {"--seats", "human,none,none,ai,none,none,none"}, {"--seats", "human,robot,none,ai,none,none"},
        {"--seats", "none,none,none,none,none,none"},
    };
    for (const auto& line : bad) EXPECT_NE(ParseCommandLine(line).error, "") << line[0];
}

TEST(SeatWords, EveryWordHasItsCode) {
    EXPECT_EQ(ParseSeatWords("human,ai,strong,weak,none,human"), (std::array<int, 6>{0, 1, 2, 3, 4, 0}));
    // The trailing comma leaves an empty sixth word, which is refused and not read as "none".
    EXPECT_EQ(ParseSeatWords("human,ai,strong,weak,none,"), std::nullopt);
}

}  // namespace
