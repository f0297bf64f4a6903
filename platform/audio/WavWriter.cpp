/*
 * Turns a clip into the bytes of a WAV file in memory, then saves them in one go. Encode lays out
 * the 44-byte header and the samples through the small Put helpers, which append in order, and
 * Write adds only the file handling.
 */
#include "platform/audio/WavWriter.h"

#include <fstream>

#include "platform/Fail.h"
#include "platform/Log.h"

namespace Platform {
namespace {
// WAV is little-endian whatever the machine.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}
// Taking an array of five admits four-character literals; the closing zero is not written.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}
}  // namespace

std::vector<std::uint8_t> WavWriter::Encode(const AudioClip& clip) {
    const std::vector<std::int16_t> pcm = clip.ToPcm16();
    const auto channels = static_cast<std::uint32_t>(clip.Channels());
    const auto rate = static_cast<std::uint32_t>(clip.SampleRate());
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // RIFF counts what follows its first 8 bytes: 44 - 8 = 36 header bytes plus the samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // integer PCM
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * channels * 2);  // bytes a second
    Put16(out, channels * 2);         // bytes a frame
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    // The cast keeps the bit pattern of negative samples: -2 becomes 0xFFFE, written as FE FF.
    for (std::int16_t s : pcm) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool WavWriter::Write(const AudioClip& clip, const std::string& path) {
    const std::vector<std::uint8_t> bytes = Encode(clip);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) {
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        file.close();  // a full disk shows only when the last bytes are flushed
    }
    FULCRUM_FAIL_IF(!file, "audio: could not write '" + path + "'", false);
    return true;
}

}  // namespace Platform
