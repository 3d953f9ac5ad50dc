#include "engine/audio/audio_clip.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include <SDL.h>

#include "engine/core/log.hpp"

namespace engine::audio {
namespace {

bool UsableLayout(std::size_t sampleCount, int channels, int sampleRate, const std::string& name) {
    if ((channels == 1 || channels == 2) && sampleRate > 0 && sampleCount % channels == 0) {
        return true;
    }
    Log::Error(Log::Format("AudioClip '", name, "': cannot use ", sampleCount, " samples of ",
                           channels, " channels at ", sampleRate, " Hz"));
    return false;
}

// The device's 16-bit value of a float sample, as SDL's own conversion gives it: clamped to
// -1..1, scaled by 32767 and rounded to the nearest integer.
std::int16_t ToDeviceSample(float sample) {
    return static_cast<std::int16_t>(std::lrint(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

// A clip already at the device's rate only needs its samples converted and, when mono, each
// one written to both channels: done here in one pass, straight into the clip, instead of
// through an audio stream whose buffers would hold several copies of the clip at once.
template <typename Sample>
void ConvertAtDeviceRate(std::span<const Sample> in, int channels, std::vector<std::int16_t>& out) {
    out.resize(in.size() / static_cast<std::size_t>(channels) * AudioClip::kChannels);
    std::size_t k = 0;
    for (std::size_t i = 0; i < in.size(); i += static_cast<std::size_t>(channels)) {
        for (int c = 0; c < AudioClip::kChannels; ++c) {
            const Sample sample = in[i + static_cast<std::size_t>(std::min(c, channels - 1))];
            if constexpr (std::is_same_v<Sample, float>) {
                out[k++] = ToDeviceSample(sample);
            } else {
                out[k++] = sample;
            }
        }
    }
}

}  // namespace

template <typename Sample>
void AudioClip::Take(std::span<const Sample> interleaved, int channels, int sampleRate) {
    if (!UsableLayout(interleaved.size(), channels, sampleRate, name_)) return;
    if (sampleRate == kSampleRate) {
        ConvertAtDeviceRate(interleaved, channels, samples_);
    } else {
        Convert(interleaved.data(), interleaved.size_bytes(), std::is_same_v<Sample, float>, channels, sampleRate);
    }
    frameCount_ = static_cast<int>(samples_.size() / kChannels);
}

AudioClip::AudioClip(std::span<const float> interleaved, int channels, int sampleRate, std::string name)
    : name_(std::move(name)) {
    Take(interleaved, channels, sampleRate);
}

AudioClip::AudioClip(std::span<const std::int16_t> interleaved, int channels, int sampleRate, std::string name)
    : name_(std::move(name)) {
    Take(interleaved, channels, sampleRate);
}

AudioClip::AudioClip(int frameCount, MonoRender render, std::string name)
    : name_(std::move(name)),
      frameCount_(render ? std::max(frameCount, 0) : 0),
      deferred_(frameCount_ > 0),
      render_(std::move(render)) {}

std::span<const std::int16_t> AudioClip::Samples() const {
    if (deferred_) std::call_once(rendered_, [this] { Render(); });
    return samples_;
}

void AudioClip::Render() const {
    const std::vector<float> mono = render_();
    render_ = nullptr;  // lets go of what the maker holds
    ConvertAtDeviceRate(std::span<const float>(mono), 1, samples_);
    samples_.resize(static_cast<std::size_t>(frameCount_) * kChannels, 0);
}

// At another rate, SDL's audio stream converts the sample type, the channel layout and the
// rate in one pass. Its resampler holds back the last few milliseconds even when flushed, so
// the input is fed with trailing silence and the output cut to the converted length.
void AudioClip::Convert(const void* data, std::size_t bytes, bool isFloat, int channels,
                        int sampleRate) {
    if (bytes == 0) return;
    SDL_AudioStream* stream = SDL_NewAudioStream(
        static_cast<SDL_AudioFormat>(isFloat ? AUDIO_F32SYS : AUDIO_S16SYS),
        static_cast<Uint8>(channels), sampleRate, AUDIO_S16SYS, kChannels, kSampleRate);
    if (stream == nullptr) {
        Log::Error(Log::Format("AudioClip '", name_, "': ", SDL_GetError()));
        return;
    }
    std::size_t frameBytes = (isFloat ? sizeof(float) : sizeof(std::int16_t)) * channels;
    std::vector<char> padding(frameBytes * static_cast<std::size_t>(sampleRate / 20 + 64), 0);
    long long frames = static_cast<long long>(bytes / frameBytes);
    auto wanted = static_cast<std::size_t>((frames * kSampleRate + sampleRate / 2) / sampleRate);
    if (SDL_AudioStreamPut(stream, data, static_cast<int>(bytes)) == 0 &&
        SDL_AudioStreamPut(stream, padding.data(), static_cast<int>(padding.size())) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        samples_.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)) /
                        sizeof(std::int16_t));
        int got = SDL_AudioStreamGet(stream, samples_.data(),
                                     static_cast<int>(samples_.size() * sizeof(std::int16_t)));
        std::size_t gotFrames =
            got > 0 ? static_cast<std::size_t>(got) / (sizeof(std::int16_t) * kChannels) : 0;
        samples_.resize(std::min(gotFrames, wanted) * kChannels);
    } else {
        Log::Error(Log::Format("AudioClip '", name_, "': ", SDL_GetError()));
    }
    SDL_FreeAudioStream(stream);
}

}  // namespace engine::audio
