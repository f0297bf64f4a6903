#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/audio/AudioVoice.h"

namespace Platform {

// A scene object's sound: one clip on one voice of the current audio output, with volume,
// loop and spatial settings. Disabling or destroying the component silences it at once, so a
// sound never outlives its object even while the object waits for the end-of-frame destroy.
class AudioSource : public Component {
public:
    // Changing the clip stops the source.
    void SetClip(std::shared_ptr<const AudioClip> clip) { _voice.SetClip(std::move(clip)); }
    const std::shared_ptr<const AudioClip>& Clip() const { return _voice.Clip(); }
    void SetVolume(float volume) { _voice.SetVolume(volume); }  // clamped to [0, 1]
    float Volume() const { return _voice.Volume(); }
    void SetLoop(bool loop) { _voice.SetLoop(loop); }
    bool Loop() const { return _voice.Loop(); }
    // 0 flat, 1 fully positional.
    void SetSpatialBlend(float blend) { _voice.SetSpatialBlend(blend); }
    float SpatialBlend() const { return _voice.SpatialBlend(); }

    // From the start of the clip; with no clip or an empty one the source stays stopped.
    void Play();
    void Pause() { _voice.Pause(); }      // a playing source pauses
    void UnPause() { _voice.Resume(); }   // a paused source carries on where it was
    void Stop() { _voice.Stop(); }

    // False while paused, as after the clip has ended or the source was stopped.
    bool IsPlaying() const { return _voice.IsPlaying(); }
    bool IsPaused() const { return _voice.IsPaused(); }
    double Time() const { return _voice.Time(); }  // position in the clip, seconds
    void SetTime(double seconds) { _voice.SetTime(seconds); }

    const AudioVoice& Voice() const { return _voice; }

protected:
    void OnDisable() override { _voice.Stop(); }
    unsigned UpdateNeeds() const override { return 0; }

private:
    AudioVoice _voice;
};

}  // namespace Platform
