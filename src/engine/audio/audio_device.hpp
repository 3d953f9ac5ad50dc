#pragma once
// Where clips become sound. The real device plays through SDL_mixer; the null device plays
// nothing and remembers what it was asked to play, for headless runs and tests.
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.hpp"

namespace engine::audio {

// One playing clip. kNoVoice stands for "nothing started".
using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Starts `clip` at `volume` (0..1), once or looping until stopped. The device keeps the
    // clip alive while it plays. Returns kNoVoice for an empty clip or when no voice is free.
    virtual VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
    // Unknown or finished voices are ignored.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
};

// The null device when `headless`; otherwise the SDL_mixer device, or the null device (after
// one log line) when no sound output can be opened.
std::shared_ptr<AudioDevice> OpenAudioDevice(bool headless);

// The same device, opened on a thread of its own where the platform has threads (opening can
// take a tenth of a second, even to fail), so the caller goes on at once.
std::shared_ptr<AudioDevice> StartOpeningAudioDevice(bool headless);

}  // namespace engine::audio
