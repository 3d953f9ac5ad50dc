#pragma once
// The game's sound clips, synthesised: wooden "tock" jump variants, a soft touch click and a
// calm plucked-string music loop.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace content::sounds {

using Clip = std::shared_ptr<const engine::audio::AudioClip>;

struct SoundSet {
    Clip touch;
    std::vector<Clip> jumps;
    Clip music;

    // The effect clips in the order the sound player takes them: the touch click first, then
    // the jump variants (a jump plays any one of them).
    std::vector<Clip> Effects() const;
};

// Makes every clip; the music, which takes the longest (a fraction of a second), is made when
// it is first played on a device that is heard.
SoundSet MakeSoundSet();
// The one set of the process, made on first use and shared by every scene and match: the
// clips never change, so a new match plays the same ones instead of making its own.
const SoundSet& SharedSoundSet();

}  // namespace content::sounds
