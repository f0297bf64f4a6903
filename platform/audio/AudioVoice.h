#pragma once
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace Platform {

// One playing sound: a clip with volume, loop and spatial settings, owned by
// whoever plays it (an audio source component, a test). The voice takes its slot
// on the output lazily, at the first call that needs it, and gives it back when
// destroyed. If the output is closed meanwhile the voice reports stopped and its
// calls do nothing.
class AudioVoice {
public:
    AudioVoice() = default;
    ~AudioVoice();
    AudioVoice(AudioVoice&& other) noexcept;
    AudioVoice& operator=(AudioVoice&& other) noexcept;
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Changing the clip stops the voice.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    void SetVolume(float volume);  // clamped to [0, 1]
    float Volume() const { return _volume; }
    void SetLoop(bool loop);
    bool Loop() const { return _loop; }
    // 0 flat, 1 fully positional. Kept for the scene; playback is flat either way.
    void SetSpatialBlend(float blend);
    float SpatialBlend() const { return _spatialBlend; }

    // From the start; with no clip or an empty one the voice stays stopped.
    void Play();
    void Pause();   // a playing voice pauses
    void Resume();  // a paused voice carries on where it was
    void Stop();

    AudioVoiceState State() const;
    bool IsPlaying() const { return State() == AudioVoiceState::Playing; }
    bool IsPaused() const { return State() == AudioVoiceState::Paused; }
    // Position in the clip, seconds; seeking works on a playing or paused voice.
    double Time() const;
    void SetTime(double seconds);

    // The voice's slot on the current output; 0 while it holds none.
    AudioBackend::VoiceId Id() const { return Live() ? _id : 0; }

private:
    // The backend and id while the voice holds a slot on the current output.
    std::shared_ptr<AudioBackend> Live() const;
    std::shared_ptr<AudioBackend> Acquire();
    void Release();

    std::weak_ptr<AudioBackend> _backend;
    AudioBackend::VoiceId _id = 0;
    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1.0f;
    bool _loop = false;
    float _spatialBlend = 0.0f;
};

}  // namespace Platform
