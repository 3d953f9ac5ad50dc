#pragma once
// A player of clips on a device: one assigned clip started with Play (looping if asked, as
// for music) and any number of overlapping one-shots (effects). Volume applies to all of them.
#include <memory>
#include <vector>

#include "engine/audio/audio_device.hpp"

namespace engine::audio {

class AudioSource {
public:
    // With no device the source stays silent.
    explicit AudioSource(std::shared_ptr<AudioDevice> device);
    // Stops everything the source started.
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }
    // Clamped to 0..1; sounds already playing follow.
    void SetVolume(float volume);
    float Volume() const { return volume_; }

    // (Re)starts the assigned clip from its beginning; one-shots go on.
    void Play();
    // Plays `clip` once at Volume() * volumeScale, over whatever already plays.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    void Stop();
    bool IsPlaying() const;

private:
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };
    void ForgetFinishedOneShots();

    std::shared_ptr<AudioDevice> device_;
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    VoiceId main_ = kNoVoice;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine::audio
