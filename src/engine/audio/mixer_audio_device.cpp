/*
 * Plays clips on a fixed set of mixer channels through the function table that Mixer returns. Open
 * acquires the audio subsystem and then the output, and the destructor releases them in reverse.
 * Play hands a clip's samples to an idle channel and labels it with a new voice number, which
 * Stop, SetVolume and IsPlaying turn back into a channel through ChannelOf.
 */
#include "engine/audio/mixer_audio_device.hpp"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/alsa_messages.hpp"
#include "engine/audio/mixer_library.hpp"
#include "engine/core/log.hpp"

namespace engine::audio {
namespace {

constexpr int kChannelCount = 16;
constexpr int kBufferFrames = 1024;

// Maps 0..1 onto the mixer's 0..128, so 0.3 gives 38.4 and then 38. The clamp also keeps negatives
// out, which Mix_Volume would take as a query and not a change.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Reads SDL's current error text, so call it before any clean-up that might replace that text.
void CannotOpen(const char* what) {
    Log::Warning(Log::Format("audio: ", what, " (", SDL_GetError(), "); continuing without sound"));
}

}  // namespace

// A mixer channel and what it plays. The chunk points into the clip's own samples, which the
// channel keeps alive until it starts something else or the device closes.
struct MixerAudioDevice::Channel {
    Mix_Chunk chunk{};
    std::shared_ptr<const AudioClip> clip;
    VoiceId voice = kNoVoice;
};

std::shared_ptr<MixerAudioDevice> MixerAudioDevice::Open() {
    const MixerLibrary* mixer = Mixer();
    if (mixer == nullptr) {
        CannotOpen("no sound mixer library");
        return nullptr;
    }
    if (mixer->querySpec(nullptr, nullptr, nullptr) != 0) {
        // Finding the mixer open is no SDL failure, so the reason is set here for CannotOpen to
        // print.
        SDL_SetError("the mixer is already open");
        CannotOpen("no second sound device");
        return nullptr;
    }
    // Must precede the audio start-up below, which is when ALSA probes for cards.
    QuietAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        CannotOpen("no audio system");
        return nullptr;
    }
    // The final 0 allows no change of format: SDL converts for differing hardware, so raw clip
    // samples always fit.
    if (mixer->openAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, AudioClip::kChannels,
                            kBufferFrames, nullptr, 0) != 0) {
        CannotOpen("cannot open the sound device");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mixer->allocateChannels(kChannelCount);
    return std::shared_ptr<MixerAudioDevice>(new MixerAudioDevice(*mixer));
}

MixerAudioDevice::MixerAudioDevice(const MixerLibrary& mixer) : mixer_(mixer), channels_(kChannelCount) {}

MixerAudioDevice::~MixerAudioDevice() {
    // Playback ends before the members are destroyed, since the mixer reads sample memory that
    // channels_ keeps alive.
    mixer_.haltChannel(-1);
    mixer_.closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId MixerAudioDevice::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip || clip->IsEmpty()) return kNoVoice;
    int index = 0;
    while (index < kChannelCount && mixer_.playing(index) != 0) ++index;
    if (index == kChannelCount) {
        Log::Warning(Log::Format("audio: all ", kChannelCount, " voices busy; '", clip->Name(),
                                 "' dropped"));
        return kNoVoice;
    }
    Channel& channel = channels_[static_cast<std::size_t>(index)];
    auto samples = clip->Samples();
    // Zero marks the buffer as not owned by the mixer, which must never free the clip's memory.
    channel.chunk.allocated = 0;
    channel.chunk.abuf = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples.data()));
    channel.chunk.alen = static_cast<Uint32>(samples.size_bytes());
    channel.chunk.volume = MIX_MAX_VOLUME;
    channel.clip = std::move(clip);
    // Set before the start so that the first buffer is already at the right level.
    mixer_.volume(index, MixerVolume(volume));
    if (mixer_.playChannel(index, &channel.chunk, loop ? -1 : 0) < 0) {
        Log::Warning(
            Log::Format("audio: cannot play '", channel.clip->Name(), "' (", SDL_GetError(), ")"));
        channel.voice = kNoVoice;
        return kNoVoice;
    }
    // Numbers start at 1 and are not reused, so an old voice cannot reach a later sound on the
    // same channel.
    channel.voice = ++lastVoice_;
    return channel.voice;
}

void MixerAudioDevice::Stop(VoiceId voice) {
    if (int index = ChannelOf(voice); index >= 0) mixer_.haltChannel(index);
}

void MixerAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (int index = ChannelOf(voice); index >= 0) mixer_.volume(index, MixerVolume(volume));
}

bool MixerAudioDevice::IsPlaying(VoiceId voice) const { return ChannelOf(voice) >= 0; }

int MixerAudioDevice::ChannelOf(VoiceId voice) const {
    // Unused channels also hold kNoVoice and would otherwise match.
    if (voice == kNoVoice) return -1;
    for (int index = 0; index < kChannelCount; ++index) {
        if (channels_[static_cast<std::size_t>(index)].voice == voice) {
            // A finished sound leaves its number on the channel until reuse, so the mixer decides
            // whether it still plays.
            return mixer_.playing(index) != 0 ? index : -1;
        }
    }
    return -1;
}

}  // namespace engine::audio
