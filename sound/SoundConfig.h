#pragma once
#include <memory>
#include <vector>

#include "foundation/ConfigBase.h"

namespace Platform {
class AudioClip;
}

namespace SoundPool {

// A sound definition: alternative clips, a cap on simultaneous players, volume, loop.
class SoundConfig : public CoreConfigs::Configs::ConfigBase {
public:
    std::vector<std::shared_ptr<const Platform::AudioClip>> _clips;
    int _maxClipsInBackground = 1;
    float _volume = 1.0f;
    bool _loop = false;
    bool _static = false;
    int _staticIndex = 0;

    int MaxClipsInBackground() const { return _maxClipsInBackground; }
    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = volume; }
    bool Loop() const { return _loop; }
    std::shared_ptr<const Platform::AudioClip> GetClip();
};

}  // namespace SoundPool
