#pragma once
// The game's sounds, synthesised: wooden knocks for a jump, a soft click for a touch and a
// calm plucked-string music loop. The same every run (fixed seeds), mono at 44100 Hz.
#include <cstddef>
#include <vector>

#include "engine/audio/synth.hpp"

namespace engine::audio {

// Five short wooden knocks of different pitch and colour, peaking at -3 dBFS.
std::vector<synth::Signal> MakeJumpSounds();
// A 40 ms soft click peaking at -6 dBFS.
synth::Signal MakeTouchSound();
// 32 seconds (12 bars at 90 beats a minute) of a pentatonic melody over a plucked bass,
// with a gentle reverb, peaking at -12 dBFS. It loops seamlessly: the notes and reverb that
// ring past the end continue at the start.
synth::Signal MakeMusicLoop();
// The music loop's length in samples, known without making it.
std::size_t MusicLoopSamples();

}  // namespace engine::audio
