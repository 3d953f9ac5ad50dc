#pragma once
// Writes sound as a 16-bit PCM WAV file, for listening to and inspecting synthesised sounds.
#include <span>
#include <string>

#include "engine/audio/synth.hpp"

namespace engine::audio {

// `interleaved` holds frames of `channels` samples in -1..1 (clipped beyond). Returns false,
// after a log line, when the file cannot be written.
bool WriteWav(const std::string& path, std::span<const float> interleaved, int channels,
              int sampleRate);
bool WriteWav(const std::string& path, const synth::Signal& signal);

}  // namespace engine::audio
