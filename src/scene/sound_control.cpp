/*
 * Applies the stored switches to two audio sources: effects check a cached flag at each play,
 * while music is started or stopped only when the settings are applied.
 */
#include "scene/sound_control.hpp"

#include "engine/core/random.hpp"
#include "engine/runtime/audio_system.hpp"
#include "menus/game_state_manager.hpp"

SoundControl* SoundControl::share = nullptr;

void SoundControl::Awake() { share = this; }

void SoundControl::OnDestroy() {
    // A newer instance may have taken `share` before this one is destroyed, and must keep it.
    if (share == this) share = nullptr;
}

void SoundControl::Start() { ApplySettings(); }

void SoundControl::ApplySettings() {
    GameStateManager* settings = GameStateManager::share();
    isSoundEnable = settings->SoundState();
    if (!isSoundEnable && sound) sound->Stop();
    if (!music) return;
    if (!settings->MuiscState()) {
        music->Stop();
    } else if (!music->isPlaying()) {
        music->SetVolume(0.7f);
        music->Play();
    }
}

void SoundControl::PlayClip(size_t index) {
    // An index past the end plays nothing, so an empty list makes the touch sound silent.
    if (sound && index < soundClip.size()) sound->PlayOneShot(soundClip[index]);
}

void SoundControl::PlayJumpSound() {
    if (!isSoundEnable || soundClip.empty()) return;
    PlayClip(static_cast<size_t>(engine::Random::Range(0, static_cast<int>(soundClip.size()))));
}

void SoundControl::PlayTouchSound() {
    if (isSoundEnable) PlayClip(0);
}
