// The pieces of the soak runs that decide pass or fail: the match watch (bookkeeping and pace),
// the watchdog, the memory watch, and the drawing of soak matches from their seeds.
#include <chrono>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "app/harness/match_watch.hpp"
#include "app/harness/soak.hpp"
#include "app/harness/soak_memory.hpp"
#include "app/harness/soak_watchdog.hpp"
#include "match/board_control.hpp"
#include "program_rig.hpp"
#include "scene/ball_control.hpp"

namespace {

constexpr int kEmpty = 4;

// Steps frames until the watch reports or `seconds` of play have passed; the report, if any.
std::optional<std::string> WatchFor(ProgramRig& rig, MatchWatch& watch, double seconds) {
    const double end = rig.engine.time().time + seconds;
    while (rig.engine.time().time < end) {
        rig.engine.StepFixed();
        if (auto report = watch.AfterFrame()) return report;
    }
    return std::nullopt;
}

TEST(MatchWatch, ABallMovedBehindTheMapsBackIsReported) {
    ProgramRig rig;
    ASSERT_EQ(rig.Run("seats strong none none strong none none").exitCode, 0);
    MatchWatch watch;
    ASSERT_FALSE(WatchFor(rig, watch, 5.0)) << "a fresh match breaks nothing";
    BallControl* ball = watch.match()->players.front().balls.front();
    ball->location = GameDefine::Location(8, 8);  // the centre, empty at the start
    const auto report = WatchFor(rig, watch, 0.1);
    ASSERT_TRUE(report);
    EXPECT_NE(report->find("the map holds"), std::string::npos) << *report;
}

// A bound shorter than any turn catches each part of the match that is waited for; a person's
// turn is never bounded.
TEST(MatchWatch, BoundsTheOpeningAndComputerTurnsButNotAPersonsTurn) {
    struct Case {
        const char* seats;
        double settle;  // play before the bound applies
        const char* expected;
    };
    const Case cases[] = {
        {"seats strong none none none none none", 0.0, "the opening has not moved on for 0.5 s"},
        {"seats strong none none none none none", 8.0, "(strong computer) has not moved on for 0.5 s"},
        {"seats human none none none none none", 8.0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seats);
        ProgramRig rig;
        ASSERT_EQ(rig.Run(c.seats).exitCode, 0);
        MatchWatch patient;
        ASSERT_FALSE(WatchFor(rig, patient, c.settle));
        MatchWatch hasty(0.5);
        const auto report = WatchFor(rig, hasty, 10.0);
        if (!c.expected) {
            EXPECT_FALSE(report) << *report;
        } else {
            ASSERT_TRUE(report);
            EXPECT_NE(report->find(c.expected), std::string::npos) << *report;
        }
    }
}

TEST(SoakWatchdogDeathTest, AFrameThatNeverEndsEndsTheRunNamingWhatItWasDoing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SoakWatchdog watchdog("soak", 0.3);
            watchdog.Doing("playing match 4 (seed 9)");
            std::this_thread::sleep_for(std::chrono::seconds(5));
        },
        ::testing::ExitedWithCode(1), "soak: hang: no frame finished .* while playing match 4 \\(seed 9\\)");
}

TEST(SoakWatchdog, FramesThatKeepFinishingKeepTheRunAlive) {
    // A limit well above one frame's sleep, so that a busy machine's late wake-ups do not count.
    SoakWatchdog watchdog("soak", 1.0);
    for (int frame = 0; frame < 40; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        watchdog.Beat();
    }
    SUCCEED() << "still running after 2 s of frames under a 1 s limit";
}

TEST(SoakMatches, EachSeedDrawsOneRepeatableMatchOfOneToSixComputers) {
    std::set<int> seatCounts;
    std::set<int> codes;
    std::set<bool> longJumps;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        const SoakMatch match = DrawSoakMatch(seed);
        EXPECT_EQ(DescribeSoakMatch(match), DescribeSoakMatch(DrawSoakMatch(seed)));
        int seated = 0;
        for (int code : match.seats) {
            EXPECT_TRUE(code >= 1 && code <= kEmpty) << "seed " << seed << ": a person or an unknown code " << code;
            seated += code != kEmpty ? 1 : 0;
            codes.insert(code);
        }
        seatCounts.insert(seated);
        longJumps.insert(match.longJump);
    }
    EXPECT_EQ(seatCounts, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(codes, (std::set<int>{1, 2, 3, kEmpty}));
    EXPECT_EQ(longJumps.size(), 2u);
    EXPECT_EQ(DescribeSoakMatch({1, {2, 4, 4, 3, 1, 4}, true}), "seats strong,none,none,weak,ai,none, long jumps on");
}

// Resident figures that a test sets, in megabytes (none: the system does not say).
std::optional<std::size_t> fakeResident;
std::optional<std::size_t> FakeResident() { return fakeResident; }

TEST(SoakMemoryWatch, GrowthPastTheLimitAfterTheRunHasSettledIsReported) {
    constexpr std::size_t kMB = 1u << 20;
    struct Step {
        int64_t done;
        std::optional<std::size_t> residentMB;
        bool reported;
    };
    const Step steps[] = {
        {1, 50, false},        // still settling: large changes are fine
        {19, 400, false},
        {20, 100, false},      // the baseline
        {21, std::nullopt, false},
        {22, 107, false},      // within the limit
        {23, 98, false},
        {24, 109, true},
    };
    SoakMemoryWatch watch("match", 20, 8 * kMB, &FakeResident);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.done);
        fakeResident = step.residentMB ? std::optional(*step.residentMB * kMB) : std::nullopt;
        const auto report = watch.After(step.done);
        EXPECT_EQ(report.has_value(), step.reported) << report.value_or("");
        if (report) {
            EXPECT_EQ(*report, "resident memory grew by 9.0 MB since match 20 (from 100.0 MB to 109.0 MB, more "
                               "than 8.0 MB)");
        }
    }
}

TEST(SoakMemoryWatch, ResidentMemoryIsReadFromTheSystem) {
    const auto resident = ResidentBytes();
    ASSERT_TRUE(resident);
    EXPECT_GT(*resident, 1u << 20);
    std::vector<char> block(64u << 20);
    volatile char* touched = block.data();  // 64 MB, every page written where no optimiser can drop it
    for (std::size_t k = 0; k < block.size(); k += 4096) touched[k] = 1;
    EXPECT_GT(*ResidentBytes(), *resident + (48u << 20));
}

}  // namespace
