#pragma once
#include <memory>
#include <vector>

#include "foundation/ConfigBase.h"

namespace Platform {
class AudioClip;
class PendingClip;
}

namespace SoundPool {

// A sound definition: alternative clips, a cap on simultaneous players, volume, loop.
// Definitions are shared by every play of their sound for the whole run.
class SoundConfig : public CoreConfigs::Configs::ConfigBase {
public:
    std::vector<std::shared_ptr<const Platform::AudioClip>> _clips;  // one is chosen per play
    int _maxClipsInBackground = 1;  // most players of this sound alive at once
    float _volume = 1.0f;           // each player starts at it; fades leave it alone
    bool _loop = false;
    bool _static = false;  // clips in rotation instead of at random
    int _staticIndex = 0;  // rotation position, moved on in memory and never saved
    // A clip still being made (the music): it joins _clips once handed over.
    std::shared_ptr<Platform::PendingClip> _pending;

    int MaxClipsInBackground() const { return _maxClipsInBackground; }
    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = volume; }
    bool Loop() const { return _loop; }
    // Static: the next clip after the stored position, wrapping (from 0 the plays go 1, 2, 0,
    // 1, ...); otherwise one at random. Null when there are no clips, and while the only clip
    // is still being made (the choice then draws from the random source as for one clip, so
    // a run's draws do not hang on how fast the clip was made).
    std::shared_ptr<const Platform::AudioClip> GetClip();
    // The clip being made, while it is not handed over yet; else null.
    Platform::PendingClip* Pending();
};

}  // namespace SoundPool
