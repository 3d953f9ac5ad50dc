#include "engine/audio/audio_device.hpp"

#include <system_error>

#include "engine/audio/deferred_audio_device.hpp"
#include "engine/audio/mixer_audio_device.hpp"
#include "engine/audio/null_audio_device.hpp"

namespace engine::audio {

std::shared_ptr<AudioDevice> OpenAudioDevice(bool headless) {
    if (!headless) {
        if (auto device = MixerAudioDevice::Open()) return device;
    }
    return std::make_shared<NullAudioDevice>();
}

std::shared_ptr<AudioDevice> StartOpeningAudioDevice(bool headless) {
#ifdef __EMSCRIPTEN__
    // A browser page has no thread to spare, and its sound waits for a first touch anyway.
    return OpenAudioDevice(headless);
#else
    if (headless) return OpenAudioDevice(true);
    try {
        return std::make_shared<DeferredAudioDevice>([] { return OpenAudioDevice(false); });
    } catch (const std::system_error&) {
        // No thread to be had (the process is at its limit): open it here, as it always could.
        return OpenAudioDevice(false);
    }
#endif
}

}  // namespace engine::audio
