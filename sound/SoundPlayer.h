#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace Platform {
class AudioSource;
class PendingClip;
}

namespace SoundPool {

class SoundConfig;

// One sounding copy of a sound definition, made by the sound manager from the common template.
// It starts its clip on its first frame and, once the clip is over, asks the manager to stop
// it, which frees its slot and destroys it. Players are never reused. A sound whose clip is
// still being made (the music at start-up) starts as soon as the clip is handed over; pauses
// asked for meanwhile are kept.
class SoundPlayer : public Platform::Component {
public:
    // Takes the definition's clip, volume and loop; stereo makes the sound fully positional.
    void Init(SoundConfig* sound, bool stereo);
    // Pauses a playing source, resumes a paused one.
    void Pause();
    // Fades the source's volume to maxValue with the default easing; the definition keeps its own.
    void ChangeVolume(float maxValue, float duration);

    const std::string& SoundId() const { return _soundId; }
    void SetSoundId(std::string soundId) { _soundId = std::move(soundId); }
    // The audio source on this player's object; null if the template forgot it.
    Platform::AudioSource* Source();

protected:
    void Start() override;
    void OnDestroy() override;
    unsigned UpdateNeeds() const override { return 0; }

private:
    // Waits, a frame at a time, until the source has ended or been stopped (a paused source
    // has not), then stops this player through the manager.
    Platform::Routine SoundFinish();

    Platform::Ref<Platform::AudioSource> _source;
    std::string _soundId;
    std::shared_ptr<Platform::PendingClip> _pending;
    bool _pausedWhileWaiting = false;
};

}  // namespace SoundPool
