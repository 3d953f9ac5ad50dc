/*
 * Keeps the voice ids of one main clip and of overlapping one-shots, so that later volume changes
 * and stops reach sounds already started on the shared device. With no device, calls that would
 * reach it return early. Ended one-shots leave the list when the next one starts.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>

namespace engine::audio {

AudioSource::AudioSource(std::shared_ptr<AudioDevice> device) : device_(std::move(device)) {}

AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!device_) return;
    device_->SetVolume(main_, volume_);
    // Each shot keeps its own scale: at source volume 0.5, a shot scaled by 0.4 goes to 0.2.
    for (const OneShot& shot : oneShots_)
        device_->SetVolume(shot.voice, volume_ * shot.volumeScale);
}

void AudioSource::Play() {
    if (!device_) return;
    // Once main_ is overwritten the old voice could no longer be reached, so it has to end first.
    device_->Stop(main_);
    main_ = device_->Play(clip_, volume_, loop_);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!device_) return;
    ForgetFinishedOneShots();
    volumeScale = std::clamp(volumeScale, 0.0f, 1.0f);
    VoiceId voice = device_->Play(std::move(clip), volume_ * volumeScale, false);
    if (voice != kNoVoice) oneShots_.push_back(OneShot{voice, volumeScale});
}

void AudioSource::Stop() {
    if (!device_) return;
    device_->Stop(main_);
    main_ = kNoVoice;
    for (const OneShot& shot : oneShots_) device_->Stop(shot.voice);
    oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
    if (!device_) return false;
    if (device_->IsPlaying(main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [this](const OneShot& shot) { return device_->IsPlaying(shot.voice); });
}

void AudioSource::ForgetFinishedOneShots() {
    std::erase_if(oneShots_,
                  [this](const OneShot& shot) { return !device_->IsPlaying(shot.voice); });
}

}  // namespace engine::audio
