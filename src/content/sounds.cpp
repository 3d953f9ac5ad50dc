/*
 * Turns synthesised signals into shared audio clips and gathers them in one set for the process.
 * The short effects are computed as the set is made, while the music clip gets its length and a
 * function that produces the samples later.
 */
#include "content/sounds.hpp"

#include <string>

#include "engine/audio/sound_designs.hpp"

namespace content::sounds {
namespace {

Clip ToClip(const engine::audio::synth::Signal& signal, std::string name) {
    return std::make_shared<engine::audio::AudioClip>(std::span<const float>(signal.samples), 1, signal.sampleRate,
                                                      std::move(name));
}

}  // namespace

std::vector<Clip> SoundSet::Effects() const {
    std::vector<Clip> effects{touch};
    effects.insert(effects.end(), jumps.begin(), jumps.end());
    return effects;
}

SoundSet MakeSoundSet() {
    SoundSet set;
    set.touch = ToClip(engine::audio::MakeTouchSound(), "touch");
    int variant = 0;
    for (const auto& knock : engine::audio::MakeJumpSounds()) {
        set.jumps.push_back(ToClip(knock, "jump " + std::to_string(++variant)));
    }
    // The music is half a minute long: it is made when it is first heard, not here.
    set.music = std::make_shared<engine::audio::AudioClip>(
        static_cast<int>(engine::audio::MusicLoopSamples()),
        [] { return engine::audio::MakeMusicLoop().samples; }, "music");
    return set;
}

const SoundSet& SharedSoundSet() {
    // A static local is initialised once, even if several threads make the first call together,
    // and the returned reference stays valid until the program exits.
    static const SoundSet set = MakeSoundSet();
    return set;
}

}  // namespace content::sounds
