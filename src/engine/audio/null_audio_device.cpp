/*
 * Keeps a list of live voices and a separate log of starts, without making sound. Voices leave the
 * list through Stop or when Advance uses up their seconds, so time passes only when the caller
 * moves it; log entries outlast their voices.
 */
#include "engine/audio/null_audio_device.hpp"

#include <algorithm>

namespace engine::audio {
namespace {

// Deducing the container type lets const methods get a pointer to const from the same search.
template <typename Voices>
auto FindVoice(Voices& voices, VoiceId id) -> decltype(&voices.front()) {
    auto it =
        std::find_if(voices.begin(), voices.end(), [id](const auto& v) { return v.id == id; });
    return it == voices.end() ? nullptr : &*it;
}

}  // namespace

VoiceId NullAudioDevice::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip || clip->IsEmpty()) return kNoVoice;
    VoiceId id = ++lastVoice_;
    volume = std::clamp(volume, 0.0f, 1.0f);
    voices_.push_back(Voice{id, volume, loop, clip->Duration()});
    // At 2000 entries the oldest 1000 go at once, so the remaining entries are shifted once per
    // 1000 starts instead of at every start.
    if (plays_.size() == 2 * kKeptPlays) {
        plays_.erase(plays_.begin(), plays_.begin() + kKeptPlays);
    }
    plays_.push_back(PlayRecord{std::move(clip), volume, loop, id});
    return id;
}

void NullAudioDevice::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (auto* v = FindVoice(voices_, voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const {
    return FindVoice(voices_, voice) != nullptr;
}

std::optional<float> NullAudioDevice::VoiceVolume(VoiceId voice) const {
    if (const auto* v = FindVoice(voices_, voice)) return v->volume;
    return std::nullopt;
}

void NullAudioDevice::Advance(float seconds) {
    for (Voice& v : voices_) {
        if (!v.loop) v.remaining -= seconds;
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.remaining <= 0.0f; });
}

}  // namespace engine::audio
