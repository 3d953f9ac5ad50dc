/*
 * Checks the generators, mixing, levels and reverb by measuring the samples they give. Pitch comes
 * from autocorrelation, decay from the RMS of two windows, and brightness from the step RMS
 * divided by the RMS, so that loudness cancels out. A Noise moves on with each draw, so the tests
 * that compare two settings start each from a new Noise with the same seed, and only the setting
 * differs.
 */
#include "engine/audio/synth.hpp"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/signal_measures.hpp"

namespace engine::audio::synth {
namespace {

using test::DominantPeriod;
using test::StepRms;
using test::Window;

TEST(NoiseTest, IsRepeatableUniformAndSeedDependent) {
    Noise a(7), b(7), c(8);
    double sum = 0.0;
    int differing = 0;
    constexpr int kCount = 100000;
    for (int i = 0; i < kCount; ++i) {
        float x = a.Next();
        ASSERT_EQ(x, b.Next());
        ASSERT_GE(x, -1.0f);
        ASSERT_LT(x, 1.0f);
        // The comparison adds 1 for each draw that differs. The check below lets at most 9 of the
        // 100000 draws agree by chance.
        differing += x != c.Next();
        sum += x;
    }
    // Uniform values in this range have a standard deviation of about 0.577, so the mean of 100000
    // strays by about 0.002. The tolerance is some five times that.
    EXPECT_NEAR(sum / kCount, 0.0, 0.01);
    EXPECT_GT(differing, kCount - 10);
}

TEST(AdsrTest, FollowsAttackDecaySustainAndRelease) {
    const Adsr env{0.1f, 0.2f, 0.5f, 0.4f};
    struct Case {
        float time, held, level;
    };
    // The envelope rises for 0.1 s, falls for 0.2 s to 0.5, holds, and fades over 0.4 s once the
    // held time ends. At 0.2 s it is halfway from 1 to 0.5, so 0.75. At 1.2 s, with 1 s held, half
    // the release has passed, so 0.25.
    const Case cases[] = {
        {-0.1f, 1.0f, 0.0f},
        {0.0f, 1.0f, 0.0f},
        {0.05f, 1.0f, 0.5f},
        {0.1f, 1.0f, 1.0f},
        {0.2f, 1.0f, 0.75f},
        {0.5f, 1.0f, 0.5f},
        {1.2f, 1.0f, 0.25f},
        {1.4f, 1.0f, 0.0f},
        {9.0f, 1.0f, 0.0f},
        // Released during the attack: the release starts from the level reached.
        {0.05f, 0.05f, 0.5f},
        {0.25f, 0.05f, 0.25f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(env.At(c.time, c.held), c.level, 1e-5f) << "t=" << c.time << " held=" << c.held;
    }
    Signal ones{1000, std::vector<float>(2000, 1.0f)};
    ApplyEnvelope(ones, env, 1.0f);
    // At 1000 samples a second, sample 500 lies in the sustain. Sample 1500 comes 0.1 s after the
    // release has ended and must be exactly zero.
    EXPECT_NEAR(ones.samples[500], 0.5f, 1e-5f);
    EXPECT_EQ(ones.samples[1500], 0.0f);
}

TEST(PluckedStringTest, SoundsAtTheAskedPitch) {
    Noise noise(1);
    for (float frequency : {110.0f, 220.0f, 329.63f, 440.0f, 880.0f}) {
        for (float brightness : {0.0f, 0.5f, 1.0f}) {
            Signal s = PluckedString({frequency, 1.0f, 2.0f, brightness, 1.0f}, noise);
            float period = kSampleRate / frequency;
            // Searching from 0.7 to 1.3 periods leaves out half and double the period, which could
            // otherwise win as octave errors. At 880 Hz a period is about 50 samples, so the 0.3%
            // tolerance is some 0.15 sample and the fraction DominantPeriod finds between lags
            // matters.
            float measured = DominantPeriod(Window(s, 0.2f, 0.2f), static_cast<int>(period * 0.7f),
                                            static_cast<int>(period * 1.3f));
            EXPECT_NEAR(measured / period, 1.0f, 0.003f)
                << frequency << " Hz, brightness " << brightness;
        }
    }
}

TEST(PluckedStringTest, FallsBySixtyDecibelsOverItsDecayTime) {
    Noise noise(2);
    for (float decay : {0.5f, 1.0f, 2.0f}) {
        Signal s = PluckedString({220.0f, decay + 0.2f, decay, 0.3f, 1.0f}, noise);
        float early = Rms(Window(s, 0.05f, 0.05f));
        // The windows start decay - 0.025 s apart. With a decay of 0.5 s that is 0.475 s, or about
        // 57 dB of the 60, which is why the lower limit is 55. The extra 0.2 s of sound leaves
        // room for the late window.
        float late = Rms(Window(s, decay + 0.05f - 0.025f, 0.05f));
        float drop = GainToDecibels(early / late);
        EXPECT_GT(drop, 55.0f) << "decay " << decay;
        EXPECT_LT(drop, 75.0f) << "decay " << decay;
    }
}

TEST(PluckedStringTest, BrightnessAddsHighFrequencies) {
    auto stepShare = [](float brightness) {
        Noise noise(3);
        Signal s = PluckedString({220.0f, 0.5f, 1.5f, brightness, 1.0f}, noise);
        auto w = Window(s, 0.0f, 0.1f);
        return StepRms(w) / Rms(w);
    };
    EXPECT_LT(stepShare(0.0f) * 1.3f, stepShare(0.5f));
    EXPECT_LT(stepShare(0.5f) * 1.3f, stepShare(1.0f));
}

TEST(KnockTest, RingsAtItsFrequencyAndDiesAway) {
    for (float frequency : {300.0f, 500.0f, 800.0f}) {
        Noise noise(4);
        Signal s = Knock({frequency, 0.3f, 0.15f, 0.5f, 0.04f, 1.0f}, noise);
        float period = kSampleRate / frequency;
        float measured = DominantPeriod(Window(s, 0.04f, 0.05f), static_cast<int>(period * 0.7f),
                                        static_cast<int>(period * 1.3f));
        EXPECT_NEAR(measured / period, 1.0f, 0.01f) << frequency << " Hz";
        // One percent is a fall of 40 dB between windows that start 0.2 s apart.
        EXPECT_LT(Rms(Window(s, 0.2f, 0.05f)), 0.01f * Rms(Window(s, 0.0f, 0.05f)));
    }
}

TEST(KnockTest, HardnessBrightensTheStrike) {
    auto stepShare = [](float hardness) {
        Noise noise(5);
        Signal s = Knock({500.0f, 0.25f, 0.15f, hardness, 0.04f, 1.0f}, noise);
        auto w = Window(s, 0.0f, 0.02f);
        return StepRms(w) / Rms(w);
    };
    EXPECT_LT(stepShare(0.0f) * 1.5f, stepShare(1.0f));
}

TEST(ClickTest, IsOverWithinTheFirstMilliseconds) {
    Noise noise(6);
    Signal s = Click({0.05f, 2000.0f, 0.6f, 1.0f}, noise);
    EXPECT_LT(Rms(Window(s, 0.02f, 0.02f)), 0.05f * Rms(Window(s, 0.0f, 0.01f)));
}

TEST(ClickTest, SoftnessTakesTheEdgeOff) {
    auto stepShare = [](float softness) {
        Noise noise(7);
        Signal s = Click({0.04f, 2000.0f, softness, 1.0f}, noise);
        auto w = Window(s, 0.0f, 0.01f);
        return StepRms(w) / Rms(w);
    };
    EXPECT_LT(stepShare(1.0f) * 1.5f, stepShare(0.0f));
}

// Every generator gives exactly its duration, peaks at its amplitude and starts and ends
// quietly enough not to click.
TEST(GeneratorsTest, HaveTheirDurationPeakAndQuietEdges) {
    // The duration and amplitude repeat numbers passed inside make, so the two places have to
    // change together.
    struct Case {
        const char* name;
        float duration, amplitude;
        std::function<Signal(Noise&)> make;
    };
    const Case cases[] = {
        {"pluck", 1.5f, 0.5f,
         [](Noise& n) {
             return PluckedString({330.0f, 1.5f, 1.0f, 0.5f, 0.5f}, n);
         }},
        {"knock", 0.25f, 0.7f,
         [](Noise& n) {
             return Knock({500.0f, 0.25f, 0.15f, 0.5f, 0.04f, 0.7f}, n);
         }},
        {"click", 0.04f, 0.3f,
         [](Noise& n) {
             return Click({0.04f, 2000.0f, 0.6f, 0.3f}, n);
         }},
    };
    for (const Case& c : cases) {
        Noise noise(8);
        Signal s = c.make(noise);
        EXPECT_EQ(s.sampleRate, kSampleRate) << c.name;
        EXPECT_EQ(s.samples.size(), static_cast<std::size_t>(c.duration * kSampleRate)) << c.name;
        EXPECT_NEAR(Peak(s.samples), c.amplitude, 1e-4f) << c.name;
        EXPECT_GT(Rms(s.samples), 0.02f * c.amplitude) << c.name;
        EXPECT_LT(std::abs(s.samples.front()), 0.01f * c.amplitude) << c.name;
        EXPECT_LT(std::abs(s.samples.back()), 0.01f * c.amplitude) << c.name;
    }
}

TEST(MixTest, AddsAtTheStartTimeAndGrowsTheTarget) {
    Signal target{10, {1, 1, 1}};
    // At 10 samples a second, 0.2 s is index 2. There 1 + 2 * 1 gives 3, and the other two values
    // land past the old end, so the target grows to five samples.
    MixInto(target, Signal{10, {1, 2, 3}}, 0.2f, 2.0f);
    EXPECT_EQ(target.samples, (std::vector<float>{1, 1, 3, 4, 6}));
    // The start is index -2, so 5 and 6 are dropped and 7 is added to the first sample: 1 + 7 = 8.
    MixInto(target, Signal{10, {5, 6, 7}}, -0.2f);  // starts before the target: clipped
    EXPECT_EQ(target.samples, (std::vector<float>{8, 1, 3, 4, 6}));
}

TEST(MixTest, LoopMixWrapsPastTheEnd) {
    Signal loop{10, std::vector<float>(4, 0.0f)};
    // Writing starts at index 2 and goes round more than once: 1 and 2 go to indices 2 and 3, 3
    // and 4 to 0 and 1, then 5 and 6 add to 2 and 3 again.
    MixIntoLoop(loop, Signal{10, {1, 2, 3, 4, 5, 6}}, 0.2f);
    EXPECT_EQ(loop.samples, (std::vector<float>{3 + 0, 4 + 0, 1 + 5, 2 + 6}));
    Signal loop2{10, std::vector<float>(4, 0.0f)};
    // A start before zero wraps as well: index -1 becomes 3.
    MixIntoLoop(loop2, Signal{10, {1}}, -0.1f, 0.5f);
    EXPECT_EQ(loop2.samples, (std::vector<float>{0, 0, 0, 0.5f}));
}

TEST(LevelsTest, NormalizeAndDecibels) {
    Signal s{10, {0.1f, -0.4f, 0.2f}};
    // The peak is the absolute value 0.4, so the gain is 0.2512 / 0.4 = 0.628 and the first sample
    // becomes 0.0628.
    NormalizePeak(s, DecibelsToGain(-12.0f));
    EXPECT_NEAR(Peak(s.samples), 0.2512f, 1e-4f);
    EXPECT_NEAR(s.samples[0], 0.0628f, 1e-4f);
    EXPECT_NEAR(GainToDecibels(0.5f), -6.0206f, 1e-3f);
    Signal silent = Silence(0.5f, 10);
    // A silent signal has no peak to scale by and must stay at zero.
    NormalizePeak(silent, 1.0f);
    EXPECT_EQ(silent.samples, std::vector<float>(5, 0.0f));
    EXPECT_NEAR(Rms(std::vector<float>{3.0f, -4.0f}), 3.5355f, 1e-4f);
}

TEST(ReverbTest, AnImpulseLeavesADecayingTail) {
    Signal impulse = Silence(0.1f);
    impulse.samples[0] = 1.0f;
    const ReverbParams params{0.75f, 0.4f, 0.5f};
    Signal wet = WithReverb(impulse, params, 5.0f);
    ASSERT_EQ(wet.samples.size(), impulse.samples.size() + 5 * kSampleRate);
    EXPECT_EQ(wet.samples[0], 1.0f);  // the dry sound passes unchanged
    float early = Rms(Window(wet, 0.05f, 0.2f));
    float late = Rms(Window(wet, 1.0f, 0.2f));
    float end = Rms(Window(wet, 4.8f, 0.2f));
    EXPECT_GT(early, 1e-3f);
    EXPECT_LT(late, early);
    EXPECT_LT(end, 1e-3f * early);

    Signal longer = WithReverb(impulse, {0.95f, 0.4f, 0.5f}, 5.0f);
    // Only the first parameter differs from the run above, and raising it must lengthen the tail.
    EXPECT_GT(Rms(Window(longer, 1.0f, 0.2f)), 2.0f * late);
}

TEST(ReverbTest, LoopReverbSoundsAsIfTheLoopHadPlayedForever) {
    // A loop whose only sound is a click near its end. Played forever, each of its samples
    // hears the reverb of every earlier repeat of the click.
    const ReverbParams params{0.75f, 0.4f, 0.5f};
    Signal loop = Silence(1.0f);
    const std::size_t length = loop.samples.size();
    const std::size_t click = length - 100;
    loop.samples[click] = 1.0f;
    AddReverbToLoop(loop, params);

    Signal impulse = Silence(1.0f);
    impulse.samples[0] = 1.0f;
    Signal response = WithReverb(impulse, params, 8.0f);
    for (std::size_t k : {0u, 2000u, 5000u, 20000u, 44000u}) {
        float expected = k == click ? 1.0f : 0.0f;
        // For k = 0 the first delay is 100 samples, the distance from the click round the end to
        // the start. Each further pass adds the click from one repeat earlier.
        for (std::size_t delay = (k + length - click) % length; delay < response.samples.size();
             delay += length) {
            // At delay 0 the response still holds the dry impulse, which expected already counts,
            // so it is taken off here.
            expected += response.samples[delay] - (delay == 0 ? 1.0f : 0.0f);
        }
        EXPECT_NEAR(loop.samples[k], expected, 1e-6f) << k;
    }
    // The start of the loop has no dry sound, so its level comes from the tail carried round the
    // end.
    EXPECT_GT(Rms(Window(loop, 0.0f, 0.3f)), 1e-3f);
}

}  // namespace
}  // namespace engine::audio::synth
