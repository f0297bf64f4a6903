#pragma once
#include "foundation/SingletonComponent.h"

namespace Platform {
class Transform;
}

namespace SoundPool {

class SoundConfig;
class SoundPlayer;

// Accepts play requests, caps players per sound and keeps the effects and music switches.
class SoundManager : public SingletonComponent<SoundManager> {
public:
    void Init() override;
    SoundPlayer* Play(SoundConfig* sound, Platform::Transform* parent, bool bound, bool stereo, bool music);
    void ChangeVolume(SoundConfig* config, float maxValue, float duration);
    bool SoundEnabled() const { return _soundEnabled; }
    void SetSoundEnabled(bool enabled) { _soundEnabled = enabled; }
    bool MusicEnabled() const { return _musicEnabled; }
    void SetMusicEnabled(bool enabled) { _musicEnabled = enabled; }

private:
    bool _soundEnabled = true;
    bool _musicEnabled = true;
};

}  // namespace SoundPool
