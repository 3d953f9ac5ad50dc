/*
 * Checks the finished sounds by measuring their samples, not by comparing them with stored
 * recordings. ExpectShape holds the limits that the jump, touch and music sounds share: rate,
 * length, peak and a floor on loudness. The music tests read one loop that is made once for the
 * whole suite, so they must leave it unchanged.
 */
#include "engine/audio/sound_designs.hpp"

#include <gtest/gtest.h>

#include "engine/audio/signal_measures.hpp"

namespace engine::audio {
namespace {

using synth::DecibelsToGain;
using synth::Peak;
using synth::Rms;
using synth::Signal;

// The RMS floor rejects a sound that meets its peak with a lone spike and is nearly silent
// otherwise. For -6 dB the peak must be about 0.501 and the RMS above about 0.015.
void ExpectShape(const Signal& s, float seconds, float peakDb, const std::string& name) {
    EXPECT_EQ(s.sampleRate, synth::kSampleRate) << name;
    EXPECT_NEAR(s.Duration(), seconds, 1e-4f) << name;
    EXPECT_NEAR(Peak(s.samples), DecibelsToGain(peakDb), 1e-3f) << name;
    EXPECT_GT(Rms(s.samples), 0.03f * DecibelsToGain(peakDb)) << name;
}

TEST(SoundDesignsTest, JumpSoundsAreSeveralDistinctShortKnocks) {
    std::vector<Signal> jumps = MakeJumpSounds();
    ASSERT_GE(jumps.size(), 4u);
    ASSERT_LE(jumps.size(), 5u);
    for (std::size_t i = 0; i < jumps.size(); ++i) {
        ExpectShape(jumps[i], 0.25f, -3.0f, "jump " + std::to_string(i));
        // With j below i, each pair is compared once. Identical sounds would leave a difference of
        // zero.
        for (std::size_t j = 0; j < i; ++j) {
            std::vector<float> difference(jumps[i].samples.size());
            for (std::size_t k = 0; k < difference.size(); ++k) {
                difference[k] = jumps[i].samples[k] - jumps[j].samples[k];
            }
            EXPECT_GT(Rms(difference), 0.5f * Rms(jumps[i].samples)) << i << " vs " << j;
        }
    }
}

TEST(SoundDesignsTest, TouchSoundIsAShortSoftClick) {
    ExpectShape(MakeTouchSound(), 0.04f, -6.0f, "touch");
}

TEST(SoundDesignsTest, SoundsAreTheSameEveryRun) {
    EXPECT_EQ(MakeJumpSounds()[2].samples, MakeJumpSounds()[2].samples);
    EXPECT_EQ(MakeTouchSound().samples, MakeTouchSound().samples);
}

class MusicLoopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { music = new Signal(MakeMusicLoop()); }
    static void TearDownTestSuite() { delete music; }
    static Signal* music;
};
Signal* MusicLoopTest::music = nullptr;

TEST_F(MusicLoopTest, LastsHalfAMinuteMixedLowWithoutGaps) {
    ExpectShape(*music, 32.0f, -12.0f, "music");
    for (float second = 0.0f; second + 1.0f <= music->Duration(); second += 1.0f) {
        EXPECT_GT(Rms(test::Window(*music, second, 1.0f)), 0.003f) << "second " << second;
    }
}

// Around the loop point the waveform goes on as anywhere else: the step across the seam is
// no larger than the steps beside it, and the level on both sides matches.
TEST_F(MusicLoopTest, EndJoinsTheStartWithoutAJump) {
    const auto& s = music->samples;
    const std::size_t n = s.size();
    constexpr std::size_t kSide = 441;  // 10 ms
    float largestNearby = 0.0f;
    for (std::size_t i = 1; i < kSide; ++i) {
        // Step i is taken from both ends. At i = 1 these are s[1] - s[0] and s[n-1] - s[n-2], so
        // the step across the seam is in neither and cannot raise its own limit.
        largestNearby =
            std::max({largestNearby, std::abs(s[i] - s[i - 1]), std::abs(s[n - i] - s[n - i - 1])});
    }
    float seam = std::abs(s.front() - s.back());
    EXPECT_LE(seam, 1.5f * largestNearby);
    // With silent ends the seam check would pass as 0 <= 0.
    EXPECT_GT(largestNearby, 0.0f);

    float before = Rms(test::Window(*music, music->Duration() - 0.02f, 0.02f));
    float after = Rms(test::Window(*music, 0.0f, 0.02f));
    // The limits allow about 3 dB either way.
    EXPECT_GT(after / before, 0.7f);
    EXPECT_LT(after / before, 1.4f);
}

TEST_F(MusicLoopTest, IsTheSameEveryRun) { EXPECT_EQ(MakeMusicLoop().samples, music->samples); }

TEST_F(MusicLoopTest, ItsLengthIsKnownWithoutMakingIt) {
    EXPECT_EQ(MusicLoopSamples(), music->samples.size());
}

}  // namespace
}  // namespace engine::audio
