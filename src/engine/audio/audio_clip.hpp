#pragma once
// A sound ready to play: PCM converted once, when the clip is made, to the one format every
// audio device of the engine uses (44100 Hz, stereo, signed 16-bit). A long clip may instead
// be made on first use of its samples: the silent device never asks for them, so a run that
// nobody hears does not make or hold it.
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine::audio {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    // `interleaved` holds frames of `channels` (1 or 2) samples at `sampleRate` Hz; float
    // samples run from -1 to 1. Unusable input gives an empty clip and a log line.
    AudioClip(std::span<const float> interleaved, int channels, int sampleRate,
              std::string name = {});
    AudioClip(std::span<const std::int16_t> interleaved, int channels, int sampleRate,
              std::string name = {});
    // A clip of `frameCount` frames whose mono float samples at kSampleRate `render` makes
    // when they are first asked for. What it gives is cut or padded with silence to that
    // length, so the clip's length is the same before and after.
    using MonoRender = std::function<std::vector<float>()>;
    AudioClip(int frameCount, MonoRender render, std::string name = {});

    const std::string& Name() const { return name_; }
    bool IsEmpty() const { return frameCount_ == 0; }
    int FrameCount() const { return frameCount_; }
    float Duration() const { return static_cast<float>(FrameCount()) / kSampleRate; }
    // Interleaved stereo frames at kSampleRate (made now if the clip was made on first use).
    std::span<const std::int16_t> Samples() const;

private:
    // Takes the samples in the device's format: in one pass at the device's rate, through
    // SDL's converter at any other.
    template <typename Sample>
    void Take(std::span<const Sample> interleaved, int channels, int sampleRate);
    void Convert(const void* data, std::size_t bytes, bool isFloat, int channels, int sampleRate);
    void Render() const;

    std::string name_;
    int frameCount_ = 0;
    bool deferred_ = false;
    mutable std::vector<std::int16_t> samples_;
    mutable MonoRender render_;  // until the samples are made
    mutable std::once_flag rendered_;
};

}  // namespace engine::audio
