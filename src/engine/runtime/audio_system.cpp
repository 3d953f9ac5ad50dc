#include "engine/runtime/audio_system.hpp"

#include "engine/audio/deferred_audio_device.hpp"
#include "engine/audio/null_audio_device.hpp"

namespace engine {

AudioSystem& AudioSystem::Get() {
    Engine& e = Engine::Get();
    if (auto* s = e.GetSystem<AudioSystem>()) return *s;
    return *e.AddSystem(std::make_unique<AudioSystem>(std::make_shared<audio::NullAudioDevice>()));
}

void AudioSystem::EndFrame() {
    // The silent device keeps time with the game, so its voices end as real ones would.
    audio::AudioDevice* device = device_.get();
    // A device still opening has played nothing yet.
    if (const auto* opening = dynamic_cast<audio::DeferredAudioDevice*>(device)) device = opening->OpenedIfReady();
    if (auto* silent = dynamic_cast<audio::NullAudioDevice*>(device)) {
        silent->Advance(Engine::Get().time().deltaTime);
    }
}

AudioSource::AudioSource() : source_(AudioSystem::Get().device()) {}

}  // namespace engine
