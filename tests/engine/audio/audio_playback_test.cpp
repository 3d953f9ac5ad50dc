/*
 * Tests sound from clip data up to the real mixer. Clip tests give samples in and compare the
 * 16-bit stereo that comes out. Source tests play into NullAudioDevice, which records each play
 * and whose time moves only through Advance, so they need no waiting. The deferred device is
 * tested with its opening held back at a gate. The mixer tests run SDL in real time with the
 * driver named in an environment variable, which must be set before the device is opened.
 */
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <numbers>
#include <thread>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/deferred_audio_device.hpp"
#include "engine/audio/mixer_audio_device.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/core/log.hpp"

namespace engine::audio {
namespace {

// A mono 440 Hz sine, already at the device's rate, so its length is not changed by resampling:
// Tone(0.25f) has a quarter of kSampleRate frames. The level is the peak, where 1.0 is full scale.
std::shared_ptr<const AudioClip> Tone(float seconds, float level = 0.5f,
                                      const char* name = "tone") {
    std::vector<float> samples(static_cast<std::size_t>(seconds * AudioClip::kSampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = level * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * i /
                                      AudioClip::kSampleRate);
    }
    return std::make_shared<AudioClip>(std::span<const float>(samples), 1, AudioClip::kSampleRate,
                                       name);
}

// ---- clips -------------------------------------------------------------------------------

TEST(AudioClipTest, ConvertsMonoFloatAtAnotherRateToDeviceStereo) {
    // 22050 frames at 22050 Hz last one second, so the converted clip must have exactly
    // kSampleRate frames.
    std::vector<float> half(22050, 0.5f);
    AudioClip clip(std::span<const float>(half), 1, 22050, "half");
    EXPECT_EQ(clip.Name(), "half");
    EXPECT_EQ(clip.FrameCount(), AudioClip::kSampleRate);
    auto s = clip.Samples();
    ASSERT_EQ(s.size() % 2, 0u);
    // Division comes before the mask, which then clears the lowest bit. The index is therefore
    // even and names the first sample of a stereo frame, with its partner right after it.
    std::size_t middle = s.size() / 2 & ~std::size_t{1};
    EXPECT_EQ(s[middle], s[middle + 1]);        // both channels
    // 0.5 of full scale is 0.5 * 32767 = 16383.5, which rounds to 16384.
    EXPECT_NEAR(s[middle], 16384, 40);          // within the resampler's ripple
    // 200 samples are 100 stereo frames before the end. A resampler that was not flushed would
    // lose samples there.
    EXPECT_NEAR(s[s.size() - 200], 16384, 40);  // the end is kept too
}

TEST(AudioClipTest, KeepsDeviceFormatSamplesAsTheyAre) {
    // Three stereo frames. The last holds both 16-bit extremes: -32768 has to survive here,
    // although float input never goes below -32767.
    std::vector<std::int16_t> frames{100, -100, 2000, -2000, 32767, -32768};
    AudioClip clip(std::span<const std::int16_t>(frames), 2, AudioClip::kSampleRate);
    EXPECT_EQ(std::vector<std::int16_t>(clip.Samples().begin(), clip.Samples().end()), frames);
    EXPECT_EQ(clip.FrameCount(), 3);
}

// What SDL's audio stream makes of `samples` in the device's format: the reference the clip's
// own conversion at the device's rate must match sample for sample.
std::vector<std::int16_t> StreamConverted(const std::vector<float>& samples, int channels) {
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(channels),
                                                 AudioClip::kSampleRate, AUDIO_S16SYS,
                                                 AudioClip::kChannels, AudioClip::kSampleRate);
    EXPECT_NE(stream, nullptr);
    if (stream == nullptr) return {};
    SDL_AudioStreamPut(stream, samples.data(), static_cast<int>(samples.size() * sizeof(float)));
    // Without the flush the stream may hold back the last samples, waiting for more input.
    SDL_AudioStreamFlush(stream);
    // SDL counts in bytes, the vector in 16-bit samples, hence the division by 2.
    std::vector<std::int16_t> out(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)) / 2);
    int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size() * 2));
    // SDL_AudioStreamGet returns -1 on failure. Taking it as 0 gives an empty result, which the
    // calling test refuses.
    out.resize(static_cast<std::size_t>(std::max(got, 0)) / 2);
    SDL_FreeAudioStream(stream);
    return out;
}

TEST(AudioClipTest, FloatAtTheDeviceRateConvertsAsSdlsStreamDoes) {
    // A ramp through and past full scale, so rounding and clamping are both compared.
    std::vector<float> ramp(4001);
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        // Index 0 gives -1.25, index 2000 gives 0 and index 4000 gives 1.25. One step is 0.000625,
        // about 20 steps of the 16-bit scale, so many different fractions get rounded.
        ramp[i] = -1.25f + 2.5f * static_cast<float>(i) / static_cast<float>(ramp.size() - 1);
    }
    for (int channels : {1, 2}) {
        std::vector<float> input = ramp;
        // The ramp has an odd 4001 samples. One more makes 2001 stereo frames; with half a frame
        // left over, the clip would be empty.
        if (channels == 2) input.push_back(0.3f);  // whole frames
        AudioClip clip(std::span<const float>(input), channels, AudioClip::kSampleRate);
        const auto expected = StreamConverted(input, channels);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(std::vector<std::int16_t>(clip.Samples().begin(), clip.Samples().end()), expected)
            << channels << " channels";
    }
}

// The same samples in every build: full scale is 32767 either way, and a sample between two
// steps goes to the nearer (a tie to the even one), mono written to both channels.
TEST(AudioClipTest, FloatSamplesRoundToTheNearestStepWithinFullScale) {
    // Traced: 0.25 * 32767 = 8191.75 goes to 8192, 0.9999 * 32767 = 32763.7 to 32764, and -1e-5 *
    // 32767 = -0.33 to 0. The ties at 0.5 and -0.5, 16383.5 either way, go to the even 16384 and
    // -16384. Values beyond 1.0 are clamped.
    const struct {
        float in;
        std::int16_t out;
    } cases[] = {{-1.25f, -32767}, {-1.0f, -32767}, {-0.5f, -16384}, {-1e-5f, 0}, {0.0f, 0},
                 {0.25f, 8192},    {0.5f, 16384},   {0.9999f, 32764}, {1.0f, 32767}, {2.0f, 32767}};
    for (const auto& c : cases) {
        const float sample = c.in;
        AudioClip clip(std::span<const float>(&sample, 1), 1, AudioClip::kSampleRate);
        EXPECT_EQ(std::vector<std::int16_t>(clip.Samples().begin(), clip.Samples().end()),
                  (std::vector<std::int16_t>{c.out, c.out}))
            << c.in;
    }
}

// A clip made on first use: its length is known from the start, its samples are made once,
// when first asked for, and come out at that length whatever the maker gives.
TEST(AudioClipTest, AClipMadeOnFirstUseKeepsItsLengthAndIsMadeOnce) {
    struct Case {
        std::size_t made;  // samples the maker gives for a clip of 4 frames
    };
    // A maker that gives the promised length, one that gives too little and one that gives too
    // much.
    for (Case c : {Case{4}, Case{2}, Case{7}}) {
        int calls = 0;
        AudioClip clip(4, [&] { ++calls; return std::vector<float>(c.made, 0.5f); }, "later");
        EXPECT_EQ(clip.FrameCount(), 4);
        EXPECT_FALSE(clip.IsEmpty());
        EXPECT_EQ(calls, 0) << "nothing is made before the samples are asked for";
        std::vector<std::int16_t> expected(8, 0);
        // Two made samples fill 2 * 2 = 4 entries and leave four zeros, so a short clip ends in
        // silence. Seven are cut to 4 frames, which fill all 8 entries.
        for (std::size_t k = 0; k < std::min<std::size_t>(c.made, 4) * 2; ++k) expected[k] = 16384;
        // Begin and end come from two separate calls of Samples, so both have to view the same
        // stored samples.
        EXPECT_EQ(std::vector<std::int16_t>(clip.Samples().begin(), clip.Samples().end()), expected)
            << c.made << " made";
        clip.Samples();
        EXPECT_EQ(calls, 1) << c.made << " made";
        EXPECT_EQ(clip.FrameCount(), 4);
    }
    // With no maker there is nothing to play, whatever length is given; with a length of 0 the
    // maker does not matter.
    EXPECT_TRUE(AudioClip(4, AudioClip::MonoRender{}).IsEmpty());
    EXPECT_TRUE(AudioClip(0, [] { return std::vector<float>(3, 0.1f); }).IsEmpty());
}

TEST(AudioClipTest, UnusableLayoutsGiveEmptyClips) {
    std::vector<float> three(3, 0.1f);
    struct Case {
        int channels, rate;
    };
    // In turn: no channels, more channels than stereo, three samples that do not divide into
    // stereo frames, and no rate.
    for (Case c : {Case{0, 44100}, Case{3, 44100}, Case{2, 44100}, Case{1, 0}}) {
        AudioClip clip(std::span<const float>(three), c.channels, c.rate);
        EXPECT_TRUE(clip.IsEmpty()) << c.channels << " channels at " << c.rate;
    }
    EXPECT_TRUE(AudioClip(std::span<const float>(), 1, 44100).IsEmpty());
}

// ---- the null device and sources -----------------------------------------------------------

class AudioSourceTest : public ::testing::Test {
protected:
    // Shared with the sources under test, so a test can look at the plays and move the time on,
    // even after a source is gone.
    std::shared_ptr<NullAudioDevice> device = std::make_shared<NullAudioDevice>();
    std::shared_ptr<const AudioClip> music = Tone(2.0f, 0.5f, "music");
    std::shared_ptr<const AudioClip> knock = Tone(0.25f, 0.5f, "knock");
};

TEST_F(AudioSourceTest, LoopingClipIsRecordedWithItsVolumeAndPlaysUntilStopped) {
    AudioSource source(device);
    source.SetClip(music);
    source.SetLoop(true);
    source.SetVolume(0.7f);
    source.Play();
    ASSERT_EQ(device->Plays().size(), 1u);
    const auto& play = device->Plays()[0];
    EXPECT_EQ(play.clip, music);
    EXPECT_FLOAT_EQ(play.volume, 0.7f);
    EXPECT_TRUE(play.loop);
    // Thirty times the clip's 2 s, so only the loop can keep it playing.
    device->Advance(60.0f);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, TheSilentDevicePlaysAClipMadeOnFirstUseWithoutMakingIt) {
    bool made = false;
    // A quarter of kSampleRate frames is 0.25 s: still playing after 0.2 s, over after 0.3 s.
    auto later = std::make_shared<AudioClip>(
        AudioClip::kSampleRate / 4, [&] { made = true; return std::vector<float>(); }, "later");
    AudioSource source(device);
    source.PlayOneShot(later);
    EXPECT_TRUE(source.IsPlaying());
    device->Advance(0.2f);
    EXPECT_TRUE(source.IsPlaying());
    device->Advance(0.1f);
    EXPECT_FALSE(source.IsPlaying()) << "it ends after its known length";
    // The device can time the clip from its frame count alone. Asking for the samples would have
    // run the maker and set the flag.
    EXPECT_FALSE(made);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndAfterTheirLength) {
    AudioSource source(device);
    source.SetVolume(0.5f);
    source.PlayOneShot(knock);
    device->Advance(0.1f);
    source.PlayOneShot(knock, 0.5f);
    ASSERT_EQ(device->Plays().size(), 2u);
    EXPECT_FALSE(device->Plays()[1].loop);
    // The source's volume times the one-shot's own: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(device->Plays()[1].volume, 0.25f);
    device->Advance(0.2f);  // the first has run its 0.25 s, the second has not
    EXPECT_FALSE(device->IsPlaying(device->Plays()[0].voice));
    // The source counts as playing while one of its sounds still is, here the second.
    EXPECT_TRUE(source.IsPlaying());
    device->Advance(0.1f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, VolumeChangesReachSoundsAlreadyPlaying) {
    AudioSource source(device);
    source.SetClip(music);
    source.Play();
    source.PlayOneShot(knock, 0.5f);
    source.SetVolume(0.4f);
    // A new source volume is multiplied again by each sound's own scale: 0.4 * 1 for the clip and
    // 0.4 * 0.5 = 0.2 for the one-shot. The source therefore has to remember that scale for as
    // long as the sound plays.
    EXPECT_FLOAT_EQ(*device->VoiceVolume(device->Plays()[0].voice), 0.4f);
    EXPECT_FLOAT_EQ(*device->VoiceVolume(device->Plays()[1].voice), 0.2f);
    // Volumes above 1 are clamped to 1.
    source.SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
}

TEST_F(AudioSourceTest, PlayRestartsTheClipAndLeavesOneShotsAlone) {
    AudioSource source(device);
    source.SetClip(music);
    source.PlayOneShot(knock);
    source.Play();
    source.Play();
    ASSERT_EQ(device->Plays().size(), 3u);
    // The plays are, in order, the one-shot, the first Play and the second Play. The second stops
    // the first and leaves the one-shot running.
    EXPECT_TRUE(device->IsPlaying(device->Plays()[0].voice));
    EXPECT_FALSE(device->IsPlaying(device->Plays()[1].voice));
    EXPECT_TRUE(device->IsPlaying(device->Plays()[2].voice));
}

TEST_F(AudioSourceTest, DestroyingASourceStopsItsSounds) {
    {
        // The inner scope ends the source while the device lives on, so the device can still be
        // asked about the voices.
        AudioSource source(device);
        source.SetClip(music);
        source.SetLoop(true);
        source.Play();
        source.PlayOneShot(knock);
    }
    for (const auto& play : device->Plays()) EXPECT_FALSE(device->IsPlaying(play.voice));
}

// A long run on one device keeps only the latest plays on record, and the latest one last.
TEST_F(AudioSourceTest, TheRecordOfPlaysStaysBounded) {
    AudioSource source(device);
    // Five more than the upper limit checked below, so the record must have been trimmed at least
    // once.
    const std::size_t started = 2 * NullAudioDevice::kKeptPlays + 5;
    VoiceId last = kNoVoice;
    for (std::size_t k = 0; k < started; ++k) {
        source.PlayOneShot(knock);
        // Read straight after the play: trimming may drop older entries but must leave the newest
        // at the back.
        last = device->Plays().back().voice;
        // Longer than the 0.25 s knock, so each sound has ended before the next begins.
        device->Advance(1.0f);
    }
    EXPECT_LE(device->Plays().size(), 2 * NullAudioDevice::kKeptPlays);
    EXPECT_GE(device->Plays().size(), NullAudioDevice::kKeptPlays);
    EXPECT_EQ(device->Plays().back().voice, last);
    // Voices are numbered from 1, one per play, so the last number equals the count of plays even
    // though the record has been shortened.
    EXPECT_EQ(last, static_cast<VoiceId>(started));
}

TEST_F(AudioSourceTest, NothingToPlayStartsNothing) {
    AudioSource source(device);
    source.Play();  // no clip assigned
    source.PlayOneShot(nullptr);
    // An empty clip is treated like no clip: it uses up no voice and leaves no entry in the
    // record.
    source.PlayOneShot(std::make_shared<AudioClip>(std::span<const float>(), 1, 44100));
    EXPECT_TRUE(device->Plays().empty());
    EXPECT_FALSE(source.IsPlaying());

    // A source without a device accepts every call made here and simply never plays.
    AudioSource silent(nullptr);
    silent.SetClip(music);
    silent.Play();
    EXPECT_FALSE(silent.IsPlaying());
}

TEST(OpenAudioDeviceTest, HeadlessGivesTheNullDevice) {
    EXPECT_NE(dynamic_cast<NullAudioDevice*>(OpenAudioDevice(true).get()), nullptr);
    // Without a real output there is nothing slow to open, so the null device comes back directly
    // and not wrapped in a deferred one.
    EXPECT_NE(dynamic_cast<NullAudioDevice*>(StartOpeningAudioDevice(true).get()), nullptr);
}

// The opening runs on a thread of its own and the caller goes on; the first request waits for
// it and reaches the device it gave, whichever request comes first.
TEST(DeferredAudioDeviceTest, RequestsWaitForTheOpeningAndReachTheOpenedDevice) {
    using Request = std::function<void(AudioDevice&, VoiceId)>;
    // Each kind of request takes a turn as the first one, on a fresh device, because only the
    // first has to wait.
    const std::vector<std::pair<const char*, Request>> firsts = {
        {"play", [](AudioDevice& d, VoiceId) { EXPECT_NE(d.Play(Tone(0.1f), 0.5f, true), kNoVoice); }},
        {"is playing", [](AudioDevice& d, VoiceId v) { EXPECT_FALSE(d.IsPlaying(v)); }},
        {"volume", [](AudioDevice& d, VoiceId v) { d.SetVolume(v, 0.1f); }},
        {"stop", [](AudioDevice& d, VoiceId v) { d.Stop(v); }},
    };
    for (const auto& [name, first] : firsts) {
        SCOPED_TRACE(name);
        std::promise<void> gate;
        std::shared_future<void> released = gate.get_future().share();
        auto silent = std::make_shared<NullAudioDevice>();
        // Written on the opening thread and read here only after the first request has returned,
        // which it does once the opening is over.
        std::thread::id opener;
        // Declared after everything its opening function captures by reference, so the device is
        // destroyed before those are.
        DeferredAudioDevice device([&] {
            opener = std::this_thread::get_id();
            released.wait();
            return silent;
        });
        EXPECT_EQ(device.OpenedIfReady(), nullptr);  // the opening is held at the gate
        std::thread release([&gate] {
            // The pause makes it likely that the request below is already waiting when the gate
            // opens. The checks hold in either order.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            gate.set_value();
        });
        // The null device has given no voice yet, so this number is unknown to it: asking must
        // answer false, and changing or stopping it must do no harm.
        first(device, 12345);
        // The thread uses the gate by reference, so it has to finish before this round of the loop
        // ends.
        release.join();
        EXPECT_NE(opener, std::this_thread::get_id());
        // The very object the opening returned, not a copy or a replacement.
        EXPECT_EQ(device.OpenedIfReady(), silent.get());
        const VoiceId voice = device.Play(Tone(0.1f), 0.5f, false);
        EXPECT_TRUE(device.IsPlaying(voice));
        ASSERT_FALSE(silent->Plays().empty());
        EXPECT_EQ(silent->Plays().back().voice, voice);
    }
}

// ---- the SDL_mixer device ------------------------------------------------------------------

// Selects SDL's output driver for the next open and restores the environment afterwards.
class MixerDeviceTest : public ::testing::Test {
protected:
    // SDL reads this variable when audio is opened, so call this before opening; a device already
    // open keeps its driver.
    void UseDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    // SDL plays on a thread of its own in real time, so the tests have to poll: up to 500 times 10
    // ms, about 5 s. The last call decides the result, so a condition met during the final pause
    // still counts.
    static bool WaitUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return done();
    }
};

TEST_F(MixerDeviceTest, MissingOutputFallsBackToTheNullDeviceWithOneLogLine) {
    UseDriver("no-such-driver");
    std::vector<std::string> lines;
    Log::SetSink([&lines](LogLevel, std::string_view text) { lines.emplace_back(text); });
    auto device = OpenAudioDevice(false);
    // The sink writes into a local vector, so it is removed before that vector goes out of scope.
    Log::SetSink({});
    EXPECT_NE(dynamic_cast<NullAudioDevice*>(device.get()), nullptr);
    EXPECT_EQ(lines.size(), 1u);
}

// Opened on its own thread, a missing output still says so once, and sounds go to the silent device.
TEST_F(MixerDeviceTest, MissingOutputOpenedInTheBackgroundSaysSoOnce) {
    UseDriver("no-such-driver");
    std::vector<std::string> lines;
    Log::SetSink([&lines](LogLevel, std::string_view text) { lines.emplace_back(text); });
    auto device = StartOpeningAudioDevice(false);
    // Play waits for the background opening to end, so its log line has been written by the time
    // the sink is removed below.
    const VoiceId voice = device->Play(Tone(0.1f), 1.0f, false);
    Log::SetSink({});
    auto* deferred = dynamic_cast<DeferredAudioDevice*>(device.get());
    // ASSERT, because the next check goes through this pointer.
    ASSERT_NE(deferred, nullptr);
    EXPECT_NE(dynamic_cast<NullAudioDevice*>(deferred->OpenedIfReady()), nullptr);
    EXPECT_TRUE(device->IsPlaying(voice));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("continuing without sound"), std::string::npos) << lines[0];
}

// Through ALSA on a machine without a sound card, ALSA's own complaints stay off standard
// error; the game's one log line says what happened.
TEST_F(MixerDeviceTest, AlsaPrintsNothingOfItsOwnOnStandardError) {
    UseDriver("alsa");
    const std::filesystem::path caught = std::filesystem::path(::testing::TempDir()) / "alsa_stderr.txt";
    // Text still in the buffer belongs to the real standard error, so it is written out before the
    // descriptor is switched.
    std::fflush(stderr);
    // The library writes to standard error directly, past the game's log, so it is the descriptor
    // that is redirected. This copy is what brings the real one back.
    const int saved = dup(STDERR_FILENO);
    const int file = open(caught.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    dup2(file, STDERR_FILENO);
    // After dup2, standard error refers to the file by itself and this second descriptor is no
    // longer needed.
    close(file);
    // Drops the game's own log line, which is not what this test looks for.
    Log::SetSink([](LogLevel, std::string_view) {});
    { auto device = OpenAudioDevice(false); }
    Log::SetSink({});
    std::fflush(stderr);
    // Restored before the check, so that a failure is not written into the caught file.
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::ifstream in(caught);
    const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // ALSA's library starts its default error lines with this text.
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
}

TEST_F(MixerDeviceTest, PlaysOneShotsToTheirEndAndLoopsUntilStopped) {
    UseDriver("dummy");
    auto device = MixerAudioDevice::Open();
    if (!device) GTEST_SKIP() << "SDL's dummy audio driver cannot be opened here";
    // Refused while the first device is open, because SDL_mixer keeps its state for the whole
    // process.
    EXPECT_EQ(MixerAudioDevice::Open(), nullptr);  // one mixer per process

    VoiceId shot = device->Play(Tone(0.1f), 1.0f, false);
    VoiceId loop = device->Play(Tone(0.05f), 0.5f, true);
    ASSERT_NE(shot, kNoVoice);
    ASSERT_NE(loop, kNoVoice);
    EXPECT_TRUE(device->IsPlaying(shot));
    EXPECT_TRUE(WaitUntil([&] { return !device->IsPlaying(shot); }));
    // The loop's clip is half as long as the one-shot that has just ended, so it has started over
    // at least once by now.
    EXPECT_TRUE(device->IsPlaying(loop));
    device->SetVolume(loop, 0.1f);
    device->Stop(loop);
    // Checked without waiting: a stopped voice has to count as ended at once.
    EXPECT_FALSE(device->IsPlaying(loop));
    EXPECT_EQ(device->Play(nullptr, 1.0f, false), kNoVoice);
}

// SDL's disk driver writes the mixed output to a file: the clip must come out as played.
TEST_F(MixerDeviceTest, MixedOutputCarriesTheClipAtItsVolume) {
    std::filesystem::path out = std::filesystem::path(::testing::TempDir()) / "mixer_output.raw";
    // A file left by an earlier run could otherwise be read as this run's output.
    std::filesystem::remove(out);
    UseDriver("disk");
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    // A delay of 1 ms between buffers lets the disk driver run faster than real time.
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    {
        auto device = MixerAudioDevice::Open();
        // Needed only while the device is opened, so both variables are removed at once, before
        // the skip below can leave the test.
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
        if (!device) GTEST_SKIP() << "SDL's disk audio driver cannot be opened here";
        VoiceId voice = device->Play(Tone(0.2f, 0.8f), 0.5f, false);
        ASSERT_NE(voice, kNoVoice);
        ASSERT_TRUE(WaitUntil([&] { return !device->IsPlaying(voice); }));
    }
    // Read only after the scope above has destroyed the device, so that the output is complete.
    std::ifstream file(out, std::ios::binary);
    std::vector<std::int16_t> mixed;
    for (std::int16_t v; file.read(reinterpret_cast<char*>(&v), sizeof v);) mixed.push_back(v);
    int peak = 0;
    std::size_t loud = 0;
    for (std::int16_t v : mixed) {
        peak = std::max(peak, std::abs(static_cast<int>(v)));
        // The comparison adds 1 for each sample above 3000, counting left and right separately.
        loud += std::abs(static_cast<int>(v)) > 3000;
    }
    // The clip's level times the play volume: 0.8 * 0.5 * 32767 = 13107. The margin of 400, about
    // 3 %, leaves room for rounding in the mixer.
    EXPECT_NEAR(peak, 0.8 * 0.5 * 32767, 400);
    // A sine of peak 13107 spends about 85 % of its time above 3000: most of 0.2 s of stereo.
    EXPECT_GT(loud, static_cast<std::size_t>(0.15 * 2 * AudioClip::kSampleRate));
}

}  // namespace
}  // namespace engine::audio
