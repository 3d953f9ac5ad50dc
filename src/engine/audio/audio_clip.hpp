#pragma once
// A sound ready to play: PCM converted once, when the clip is made, to the one format every
// audio device of the engine uses (44100 Hz, stereo, signed 16-bit).
#include <cstdint>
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

    const std::string& Name() const { return name_; }
    bool IsEmpty() const { return samples_.empty(); }
    int FrameCount() const { return static_cast<int>(samples_.size() / kChannels); }
    float Duration() const { return static_cast<float>(FrameCount()) / kSampleRate; }
    // Interleaved stereo frames at kSampleRate.
    std::span<const std::int16_t> Samples() const { return samples_; }

private:
    void Convert(const void* data, std::size_t bytes, bool isFloat, int channels, int sampleRate);

    std::string name_;
    std::vector<std::int16_t> samples_;
};

}  // namespace engine::audio
