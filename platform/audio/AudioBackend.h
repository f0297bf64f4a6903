#pragma once
#include <memory>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace Platform {

enum class AudioVoiceState { Stopped, Playing, Paused };

// What an audio output must do: play clips on numbered voices. Games do not call
// this directly; they hold an AudioVoice, which picks the current backend through
// AudioDevice. Every call with an unknown voice id does nothing.
class AudioBackend {
public:
    using VoiceId = int;

    virtual ~AudioBackend() = default;

    virtual std::string_view Name() const = 0;

    // 0 when no more voices can be made.
    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;

    // Stops the voice; the voice keeps the clip alive while it holds it.
    virtual void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;

    // From the start of the clip; a voice with no clip or an empty one stays stopped.
    virtual void Play(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;   // only a playing voice pauses
    virtual void Resume(VoiceId voice) = 0;  // only a paused voice resumes
    virtual void Stop(VoiceId voice) = 0;
    virtual AudioVoiceState State(VoiceId voice) const = 0;

    // Playback position in seconds.
    virtual double Time(VoiceId voice) const = 0;
    virtual void SetTime(VoiceId voice, double seconds) = 0;

    // Moves playback on by game time; real devices play by themselves and ignore it.
    virtual void Advance(double /*seconds*/) {}
    // A user gesture happened (see AudioDevice::OnUserGesture).
    virtual void OnUserGesture() {}
};

}  // namespace Platform
