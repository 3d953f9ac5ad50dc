#pragma once
// The SDL_mixer functions the sound device calls. On the Linux desktop the library is loaded
// when the sound device is first opened, on the thread that opens it, rather than with the
// program: SDL_mixer brings some fifteen libraries of its own (MIDI synthesis, codecs, sound
// servers) that every start would otherwise map and link before its first frame. Elsewhere
// (the web build, phones) it is linked as usual.
#include <SDL_mixer.h>

namespace engine::audio {

struct MixerLibrary {
    decltype(&Mix_QuerySpec) querySpec;
    decltype(&Mix_OpenAudioDevice) openAudioDevice;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_PlayChannel) playChannel;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_Playing) playing;
    decltype(&Mix_Volume) volume;
};

// The library's functions, loaded by the first call; null when it cannot be loaded whole
// (SDL_GetError says why).
const MixerLibrary* Mixer();

}  // namespace engine::audio
