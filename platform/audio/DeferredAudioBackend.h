#pragma once
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/NullAudioBackend.h"

namespace Platform {

// An output opened only at the first user gesture. A browser lets a page's sound start only
// from a gesture anyway, and opening the device costs the start time; until then a silent
// stand-in plays, moved on by game time. At the gesture the real output opens and every voice
// moves over as it stands: its clip, volume and loop, and a playing or paused voice at its
// place in the clip (a looping music carries on where the stand-in had it; a sound that ended
// in silence stays ended). The game's voices keep their ids throughout.
class DeferredAudioBackend : public AudioBackend {
public:
    using Opener = std::function<std::unique_ptr<AudioBackend>()>;

    explicit DeferredAudioBackend(Opener open) : _open(std::move(open)) {}

    // "waiting" until the gesture, then the real output's name.
    std::string_view Name() const override { return _real ? _real->Name() : "waiting"; }
    bool IsOpen() const { return _real != nullptr; }

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Play(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    AudioVoiceState State(VoiceId voice) const override;
    double Time(VoiceId voice) const override;
    void SetTime(VoiceId voice, double seconds) override;
    void Advance(double seconds) override;
    // The first opens the real output; later ones go on to it.
    void OnUserGesture() override;

private:
    // What a voice was given, to give it again on the real output.
    struct Voice {
        VoiceId inner = 0;  // its id on the output that plays now (0: that output had none free)
        std::shared_ptr<const AudioClip> clip;
        float volume = 1.0f;
        bool loop = false;
    };
    AudioBackend& Output();
    const AudioBackend& Output() const;
    VoiceId Inner(VoiceId voice) const;
    void MoveOver(Voice& voice, AudioBackend& real);

    Opener _open;
    NullAudioBackend _standIn;
    std::unique_ptr<AudioBackend> _real;
    std::unordered_map<VoiceId, Voice> _voices;
    VoiceId _nextId = 1;
};

}  // namespace Platform
