#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

// A mono clip of a given length, filled with a quiet constant so it is not empty.
inline std::shared_ptr<const Platform::AudioClip> TestClip(double seconds, int rate = 1000) {
    const auto frames = static_cast<std::size_t>(seconds * rate + 0.5);
    return std::make_shared<const Platform::AudioClip>("test", 1, rate, std::vector<float>(frames, 0.25f));
}
