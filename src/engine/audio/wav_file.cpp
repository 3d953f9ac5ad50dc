/*
 * Builds a complete WAV image in memory, a 44-byte header and then 16-bit samples, and writes it
 * to disk in one go. The helpers append tags and little-endian numbers to one growing byte buffer,
 * so the order of the calls is the file layout. The Signal overload passes its samples on as a
 * single channel.
 */
#include "engine/audio/wav_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/core/log.hpp"

namespace engine::audio {
namespace {

// WAV fields are little-endian whatever the machine.
void PutLittleEndian(std::vector<char>& out, std::uint32_t value, int bytes) {
    // Lowest byte first: 44100 (0xAC44) in 4 bytes becomes 44 AC 00 00.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Copies four characters and leaves out the literal's terminating zero, which would shift every
// later field.
void PutTag(std::vector<char>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WriteWav(const std::string& path, std::span<const float> interleaved, int channels,
              int sampleRate) {
    if (channels <= 0 || sampleRate <= 0) {
        Log::Error(
            Log::Format("WriteWav: bad layout ", channels, " channels at ", sampleRate, " Hz"));
        return false;
    }
    constexpr std::uint32_t kBytesPerSample = 2;
    auto dataBytes = static_cast<std::uint32_t>(interleaved.size() * kBytesPerSample);
    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes plus the
    // samples.
    PutLittleEndian(bytes, 36 + dataBytes, 4);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutLittleEndian(bytes, 16, 4);  // size of the format block
    PutLittleEndian(bytes, 1, 2);   // integer PCM
    PutLittleEndian(bytes, static_cast<std::uint32_t>(channels), 2);
    PutLittleEndian(bytes, static_cast<std::uint32_t>(sampleRate), 4);
    // Bytes per second: 44100 Hz in stereo gives 176400.
    PutLittleEndian(bytes, static_cast<std::uint32_t>(sampleRate * channels) * kBytesPerSample, 4);
    // Bytes per frame across the channels, 4 for stereo.
    PutLittleEndian(bytes, static_cast<std::uint32_t>(channels) * kBytesPerSample, 2);
    PutLittleEndian(bytes, 8 * kBytesPerSample, 2);
    PutTag(bytes, "data");
    PutLittleEndian(bytes, dataBytes, 4);
    for (float v : interleaved) {
        // Clamping comes first because 1.5 would scale to about 49151, beyond 16 bits. Full scale
        // is symmetric, -32767 to 32767.
        auto sample = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        PutLittleEndian(bytes, static_cast<std::uint16_t>(sample), 2);
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        Log::Error(Log::Format("WriteWav: cannot write ", path));
        return false;
    }
    return true;
}

bool WriteWav(const std::string& path, const synth::Signal& signal) {
    return WriteWav(path, signal.samples, 1, signal.sampleRate);
}

}  // namespace engine::audio
