#pragma once
// The real device: SDL_mixer on the default output, opened at 44100 Hz stereo 16-bit so clips
// play without conversion. Only one can be open in a process.
#include <memory>
#include <vector>

#include "engine/audio/audio_device.hpp"

namespace engine::audio {

struct MixerLibrary;

class MixerAudioDevice : public AudioDevice {
public:
    // Opens the output; nullptr, after one log line saying why, when it cannot.
    static std::shared_ptr<MixerAudioDevice> Open();
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;

private:
    struct Channel;
    explicit MixerAudioDevice(const MixerLibrary& mixer);
    // The mixer channel now playing `voice`, or -1.
    int ChannelOf(VoiceId voice) const;

    const MixerLibrary& mixer_;
    std::vector<Channel> channels_;
    VoiceId lastVoice_ = kNoVoice;
};

}  // namespace engine::audio
