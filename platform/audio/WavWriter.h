#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Platform {

// Writes clips as 16-bit PCM WAV files, for listening to synthesised sounds and for
// checking them outside the game.
class WavWriter {
public:
    static std::vector<std::uint8_t> Encode(const AudioClip& clip);
    // False, with an error line, when the file cannot be written.
    static bool Write(const AudioClip& clip, const std::string& path);
};

}  // namespace Platform
