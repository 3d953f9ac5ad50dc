#pragma once
// Sound for the scene: one audio device for the process (SDL_mixer, or a silent twin that
// records what was played when running headless or without a sound card), and audio sources
// as components.
#include <memory>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"

namespace engine {

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(std::shared_ptr<audio::AudioDevice> device) : device_(std::move(device)) {}
    // The current engine's; a silent device is made when none was given.
    static AudioSystem& Get();
    const std::shared_ptr<audio::AudioDevice>& device() const { return device_; }
    void EndFrame() override;

private:
    std::shared_ptr<audio::AudioDevice> device_;
};

class AudioSource : public Component {
public:
    AudioSource();
    void OnDestroy() override { source_.Stop(); }

    void SetClip(std::shared_ptr<const audio::AudioClip> clip) { source_.SetClip(std::move(clip)); }
    void SetLoop(bool loop) { source_.SetLoop(loop); }
    void SetVolume(float volume) { source_.SetVolume(volume); }
    float volume() const { return source_.Volume(); }
    void Play() { source_.Play(); }
    void PlayOneShot(std::shared_ptr<const audio::AudioClip> clip, float volumeScale = 1.0f) {
        source_.PlayOneShot(std::move(clip), volumeScale);
    }
    void Stop() { source_.Stop(); }
    bool isPlaying() const { return source_.IsPlaying(); }

private:
    audio::AudioSource source_;
};

}  // namespace engine
