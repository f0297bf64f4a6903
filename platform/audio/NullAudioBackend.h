#pragma once
#include <unordered_map>

#include "platform/audio/AudioBackend.h"

namespace Platform {

// Silent output whose voices move on only when Advance is called, so that tests and
// the headless driver see clips end after exactly their length in game time.
class NullAudioBackend : public AudioBackend {
public:
    std::string_view Name() const override { return "null"; }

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

    // What the output would hear, for tests.
    float Volume(VoiceId voice) const;
    int VoiceCount() const { return static_cast<int>(_voices.size()); }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1.0f;
        bool loop = false;
        AudioVoiceState state = AudioVoiceState::Stopped;
        double time = 0.0;
    };
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    static void Move(Voice& voice, double seconds);

    std::unordered_map<VoiceId, Voice> _voices;
    VoiceId _nextId = 1;
};

}  // namespace Platform
