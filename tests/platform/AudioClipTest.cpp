/*
 * Checks how clips hold samples and how they are encoded as WAV. Clips are built from floats or
 * from 16-bit PCM, then asked for their length, peak and converted samples. The WAV cases compare
 * the encoder's bytes with fixed header offsets, and the file writer's output with the encoder's.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

#include "platform/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavWriter.h"
#include "support/TempFolder.h"

using Platform::AudioClip;
using Platform::WavWriter;

namespace {

// Assembles a little-endian value: bytes 22 56 00 00 in hex give 0x5622, which is 22050. The top
// byte is widened to unsigned first, because shifting a promoted int by 24 could reach its sign
// bit.
std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t Read16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::string Tag(const std::vector<std::uint8_t>& b, std::size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }

TEST(AudioClipTest, LengthComesFromFramesAndRate) {
    const AudioClip mono("mono", 1, 8000, std::vector<float>(4000, 0.0f));
    // The same 4000 samples make only 2000 stereo frames, and 2000 / 8000 is 0.25 s, half the mono
    // length.
    const AudioClip stereo("stereo", 2, 8000, std::vector<float>(4000, 0.0f));
    EXPECT_DOUBLE_EQ(mono.Length(), 0.5);
    EXPECT_DOUBLE_EQ(stereo.Length(), 0.25);
    EXPECT_EQ(stereo.FrameCount(), 2000u);
    EXPECT_NE(mono.Id(), stereo.Id());
    const AudioClip copy = mono;  // a copy is uploaded on its own
    EXPECT_NE(copy.Id(), mono.Id());
    EXPECT_EQ(copy.Samples(), mono.Samples());
}

TEST(AudioClipTest, SixteenBitSamplesSurviveARoundTripExactly) {
    const std::vector<std::int16_t> pcm{0, 1, -1, 12345, -12345, 32767, -32768};
    const AudioClip clip = AudioClip::FromPcm16("pcm", 1, 44100, pcm);
    EXPECT_EQ(clip.ToPcm16(), pcm);
    // The peak is a magnitude: -32768 supplies the full 1.0, as 32767 falls just short of it on a
    // 32768 scale.
    EXPECT_FLOAT_EQ(clip.Peak(), 1.0f);
}

TEST(AudioClipTest, OutOfRangeSamplesAreClampedNotWrapped) {
    const AudioClip clip("loud", 1, 44100, {1.5f, -2.0f, 0.5f});
    // 1.5 and -2.0 stop at the two ends of the 16-bit range, while 0.5 becomes 16384, half of
    // 32768.
    EXPECT_EQ(clip.ToPcm16(), (std::vector<std::int16_t>{32767, -32768, 16384}));
}

TEST(AudioClipTest, ABadFormatIsReportedAndLeavesTheClipEmpty) {
    struct Case {
        int channels, rate;
    };
    // Covers too few and too many channels, then a zero and a negative rate. The log capture is
    // made anew in each round, so exactly one error is expected per bad format.
    for (const Case c : {Case{0, 44100}, Case{3, 44100}, Case{1, 0}, Case{2, -8000}}) {
        Platform::LogCapture log;
        const AudioClip clip("bad", c.channels, c.rate, std::vector<float>(100, 0.5f));
        EXPECT_TRUE(clip.Empty());
        EXPECT_DOUBLE_EQ(clip.Length(), 0.0);
        EXPECT_GT(clip.SampleRate(), 0);
        EXPECT_EQ(log.CountLevel(Platform::Log::Level::Error), 1);
    }
}

TEST(AudioClipTest, AnIncompleteLastFrameIsDropped) {
    // Seven samples in two channels are three whole frames and one sample over, so six remain.
    const AudioClip clip("odd", 2, 100, std::vector<float>(7, 0.1f));
    EXPECT_EQ(clip.FrameCount(), 3u);
    EXPECT_EQ(clip.Samples().size(), 6u);
}

TEST(AudioClipTest, WavHeaderDescribesTheSamples) {
    const AudioClip clip = AudioClip::FromPcm16("wav", 2, 22050, {100, -100, 32767, -32768});
    const std::vector<std::uint8_t> wav = WavWriter::Encode(clip);
    // Four 16-bit samples take 8 bytes after the 44-byte header.
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(Tag(wav, 0), "RIFF");
    // The RIFF size leaves out the tag and the size field itself, hence 52 - 8 = 44 here.
    EXPECT_EQ(Read32(wav, 4), wav.size() - 8);
    EXPECT_EQ(Tag(wav, 8), "WAVE");
    EXPECT_EQ(Tag(wav, 12), "fmt ");
    EXPECT_EQ(Read16(wav, 20), 1);  // integer PCM
    EXPECT_EQ(Read16(wav, 22), 2);
    EXPECT_EQ(Read32(wav, 24), 22050u);
    // Bytes per second: the rate times a frame of two channels at two bytes each.
    EXPECT_EQ(Read32(wav, 28), 22050u * 4);
    EXPECT_EQ(Read16(wav, 32), 4);
    EXPECT_EQ(Read16(wav, 34), 16);
    EXPECT_EQ(Tag(wav, 36), "data");
    EXPECT_EQ(Read32(wav, 40), 8u);
    EXPECT_EQ(static_cast<std::int16_t>(Read16(wav, 44)), 100);
    // Offset 50 is the fourth sample, 44 + 3 * 2; the cast restores the sign that Read16 drops.
    EXPECT_EQ(static_cast<std::int16_t>(Read16(wav, 50)), -32768);
}

TEST(AudioClipTest, WavFileIsWrittenOrTheFailureReported) {
    const TestSupport::TempFolder folder("wav");
    const std::filesystem::path dir = folder.Path();
    const AudioClip clip("file", 1, 8000, std::vector<float>(800, 0.25f));
    const std::string path = (dir / "clip.wav").string();
    ASSERT_TRUE(WavWriter::Write(clip, path));
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes, WavWriter::Encode(clip));

    // Capturing starts after the good write, so the single error counted belongs to the write into
    // a folder that does not exist.
    Platform::LogCapture log;
    EXPECT_FALSE(WavWriter::Write(clip, (dir / "missing" / "clip.wav").string()));
    EXPECT_EQ(log.CountLevel(Platform::Log::Level::Error), 1);
}

}  // namespace
