#pragma once
// The silent device: records the clips it starts and lets one-shots end as its own clock,
// moved on by Advance, passes their length.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/audio/audio_device.hpp"

namespace engine::audio {

class NullAudioDevice : public AudioDevice {
public:
    struct PlayRecord {
        std::shared_ptr<const AudioClip> clip;
        float volume;  // at the start
        bool loop;
        VoiceId voice;
    };

    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;

    // The record keeps at least this many of the latest starts; older ones are forgotten, so
    // that a run of thousands of matches on one device does not keep every play.
    static constexpr std::size_t kKeptPlays = 1000;

    // The starts since creation or the last ClearPlays, oldest first (at most the latest
    // 2 * kKeptPlays).
    const std::vector<PlayRecord>& Plays() const { return plays_; }
    void ClearPlays() { plays_.clear(); }
    // The current volume of a playing voice.
    std::optional<float> VoiceVolume(VoiceId voice) const;
    // Moves playback on by `seconds`; a one-shot ends once its clip's duration has passed.
    void Advance(float seconds);

private:
    struct Voice {
        VoiceId id;
        float volume;
        bool loop;
        float remaining;  // seconds left of a one-shot
    };
    std::vector<PlayRecord> plays_;
    std::vector<Voice> voices_;
    VoiceId lastVoice_ = kNoVoice;
};

}  // namespace engine::audio
