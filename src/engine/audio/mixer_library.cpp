/*
 * Supplies the table of SDL_mixer functions, either looked up by name in a library loaded at run
 * time or filled with linked addresses. Both variants build the table once, on the first call to
 * Mixer, and return a pointer that stays valid for later callers.
 */
#include "engine/audio/mixer_library.hpp"

#include <optional>
#include <type_traits>

#include <SDL_loadso.h>

namespace engine::audio {

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
namespace {

// SDL_mixer 2's shared library, by the name its packages give it.
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

std::optional<MixerLibrary> Load() {
    void* library = SDL_LoadObject(kLibrary);
    if (library == nullptr) return std::nullopt;
    MixerLibrary mixer{};
    bool whole = true;
    // Casts each address to the type of the field it fills; one missing name makes the whole table
    // unusable.
    const auto find = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(SDL_LoadFunction(library, name));
        whole = whole && function != nullptr;
    };
    find(mixer.querySpec, "Mix_QuerySpec");
    find(mixer.openAudioDevice, "Mix_OpenAudioDevice");
    find(mixer.allocateChannels, "Mix_AllocateChannels");
    find(mixer.closeAudio, "Mix_CloseAudio");
    find(mixer.playChannel, "Mix_PlayChannel");
    find(mixer.haltChannel, "Mix_HaltChannel");
    find(mixer.playing, "Mix_Playing");
    find(mixer.volume, "Mix_Volume");
    if (!whole) {
        SDL_UnloadObject(library);
        return std::nullopt;
    }
    return mixer;  // loaded for the rest of the process
}

}  // namespace

const MixerLibrary* Mixer() {
    // The static runs Load once, even with several threads calling, and keeps a failure too: later
    // calls return null without another try.
    static const std::optional<MixerLibrary> loaded = Load();
    return loaded ? &*loaded : nullptr;
}

#else

const MixerLibrary* Mixer() {
    // Initialisers follow the field order of MixerLibrary, so reorder both together.
    static const MixerLibrary linked{&Mix_QuerySpec, &Mix_OpenAudioDevice, &Mix_AllocateChannels, &Mix_CloseAudio,
                                     &Mix_PlayChannel, &Mix_HaltChannel,   &Mix_Playing,          &Mix_Volume};
    return &linked;
}

#endif

}  // namespace engine::audio
