#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/audio/AudioBackend.h"

namespace Platform {

// Output through OpenAL, using only AL/ALC 1.1 calls so the same code serves the
// desktop and the web build. Sources play flat (relative to the listener, at its
// position); each clip is uploaded once and its buffer kept while the clip lives.
class OpenAlAudioBackend : public AudioBackend {
public:
    // None when the device or its context cannot be opened (no sound card, no
    // OpenAL in this build). An empty name asks for the system's default device.
    static std::unique_ptr<OpenAlAudioBackend> Open(const char* deviceName = nullptr);
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    std::string_view Name() const override { return "openal"; }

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
    void OnUserGesture() override;

private:
    struct Impl;
    explicit OpenAlAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace Platform
