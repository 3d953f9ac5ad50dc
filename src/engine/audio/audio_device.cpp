#include "engine/audio/audio_device.hpp"

#include "engine/audio/mixer_audio_device.hpp"
#include "engine/audio/null_audio_device.hpp"

namespace engine::audio {

std::shared_ptr<AudioDevice> OpenAudioDevice(bool headless) {
    if (!headless) {
        if (auto device = MixerAudioDevice::Open()) return device;
    }
    return std::make_shared<NullAudioDevice>();
}

}  // namespace engine::audio
