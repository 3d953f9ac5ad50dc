/*
 * Writes WAV files to the test folder and checks the bytes on disk, so the header and the sample
 * conversion are tested without relying on a WAV reader.
 */
#include "engine/audio/wav_file.hpp"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

namespace engine::audio {
namespace {

// Works from the highest byte down: the bytes 0x22 0x56 give 0x5622, which is 22050. It does not
// check the range, so the caller must know that at + bytes fits; the size assertion below comes
// first for that reason.
std::uint32_t LittleEndian(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | b[at + i];
    return value;
}

TEST(WavFileTest, WritesA16BitPcmFileThatReadsBack) {
    std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "stereo.wav";
    const std::vector<float> frames{0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f};  // last two clip
    ASSERT_TRUE(WriteWav(path.string(), frames, 2, 22050));

    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> b{std::istreambuf_iterator<char>(file), {}};
    ASSERT_EQ(b.size(), 44u + 12u);
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    EXPECT_EQ(LittleEndian(b, 4, 4), b.size() - 8);
    EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(LittleEndian(b, 20, 2), 1u);      // PCM
    EXPECT_EQ(LittleEndian(b, 22, 2), 2u);      // channels
    EXPECT_EQ(LittleEndian(b, 24, 4), 22050u);  // rate
    EXPECT_EQ(LittleEndian(b, 28, 4), 88200u);  // bytes a second
    EXPECT_EQ(LittleEndian(b, 32, 2), 4u);      // bytes a frame
    EXPECT_EQ(LittleEndian(b, 34, 2), 16u);     // bits a sample
    EXPECT_EQ(std::memcmp(b.data() + 36, "data", 4), 0);
    EXPECT_EQ(LittleEndian(b, 40, 4), 12u);
    std::vector<std::int16_t> samples;
    for (std::size_t at = 44; at < b.size(); at += 2) {
        samples.push_back(static_cast<std::int16_t>(LittleEndian(b, at, 2)));
    }
    // Both signs scale by 32767, so -1 gives -32767 and -32768 is not used. 0.5 gives 16383.5,
    // which rounds to 16384.
    EXPECT_EQ(samples, (std::vector<std::int16_t>{0, 32767, -32767, 16384, 32767, -32767}));
}

TEST(WavFileTest, MonoSignalAndUnwritablePath) {
    std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "mono.wav";
    synth::Signal signal = synth::Silence(0.5f, 8000);
    ASSERT_TRUE(WriteWav(path.string(), signal));
    // Half a second at 8000 samples a second is 4000 samples of two bytes each, after the 44 byte
    // header.
    EXPECT_EQ(std::filesystem::file_size(path), 44u + 8000u);
    EXPECT_FALSE(WriteWav("/nonexistent-folder/x.wav", signal));
}

}  // namespace
}  // namespace engine::audio
