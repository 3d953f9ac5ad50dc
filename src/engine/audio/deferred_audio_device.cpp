/*
 * Runs the opener on another thread and forwards each call to the device it gives, waiting for it
 * if necessary.
 */
#include "engine/audio/deferred_audio_device.hpp"

#include <chrono>

namespace engine::audio {

DeferredAudioDevice::DeferredAudioDevice(Opener open)
    : opening_(std::async(std::launch::async, std::move(open))) {}

AudioDevice& DeferredAudioDevice::Opened() const {
    // A future gives its result only once, so the device is kept here for later calls.
    if (!device_) device_ = opening_.get();
    return *device_;
}

AudioDevice* DeferredAudioDevice::OpenedIfReady() const {
    // After get() the future is no longer valid, so device_ must be tested before polling.
    if (!device_ && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    return &Opened();
}

VoiceId DeferredAudioDevice::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    return Opened().Play(std::move(clip), volume, loop);
}

void DeferredAudioDevice::Stop(VoiceId voice) { Opened().Stop(voice); }

void DeferredAudioDevice::SetVolume(VoiceId voice, float volume) { Opened().SetVolume(voice, volume); }

bool DeferredAudioDevice::IsPlaying(VoiceId voice) const { return Opened().IsPlaying(voice); }

}  // namespace engine::audio
