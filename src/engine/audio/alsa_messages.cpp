#include "engine/audio/alsa_messages.hpp"

#include <SDL_loadso.h>

namespace engine::audio {
#if defined(__linux__) && !defined(__ANDROID__)
namespace {

// ALSA's message handler type: file, line, function, error number, then a printf format.
using AlsaMessageHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaMessageHandler = int (*)(AlsaMessageHandler);

void Ignore(const char*, int, const char*, int, const char*, ...) {}

}  // namespace
#endif

void QuietAlsaMessages() {
#if defined(__linux__) && !defined(__ANDROID__)
    // SDL loads the same library later and shares this copy, so the handler holds for it too.
    // The library is never unloaded: ALSA keeps the handler for the rest of the process.
    static void* const library = SDL_LoadObject("libasound.so.2");
    if (library == nullptr) return;
    if (auto set = reinterpret_cast<SetAlsaMessageHandler>(SDL_LoadFunction(library, "snd_lib_error_set_handler"))) {
        set(&Ignore);
    }
#endif
}

}  // namespace engine::audio
