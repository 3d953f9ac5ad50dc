#pragma once
// A sound device opened on a thread of its own, so that the first frame never waits for a
// slow or missing sound output. Whatever is asked of it first waits for the opening to end,
// then goes to the device it gave (the real one or the silent one), so every sound still
// starts when asked.
#include <functional>
#include <future>
#include <memory>

#include "engine/audio/audio_device.hpp"

namespace engine::audio {

// Asked from one thread (the one that made it), like any other device.
class DeferredAudioDevice : public AudioDevice {
public:
    using Opener = std::function<std::shared_ptr<AudioDevice>()>;

    // Starts `open` on its own thread; it must give a device (the silent one when no other).
    explicit DeferredAudioDevice(Opener open);
    DeferredAudioDevice(const DeferredAudioDevice&) = delete;
    DeferredAudioDevice& operator=(const DeferredAudioDevice&) = delete;

    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;

    // The device opened, or null while the opening is still under way; never waits.
    AudioDevice* OpenedIfReady() const;

private:
    // The device opened, waiting for the opening if need be.
    AudioDevice& Opened() const;

    mutable std::future<std::shared_ptr<AudioDevice>> opening_;
    mutable std::shared_ptr<AudioDevice> device_;
};

}  // namespace engine::audio
