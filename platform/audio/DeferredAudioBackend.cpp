#include "platform/audio/DeferredAudioBackend.h"

namespace Platform {

AudioBackend& DeferredAudioBackend::Output() {
    if (_real) return *_real;
    return _standIn;
}

const AudioBackend& DeferredAudioBackend::Output() const {
    if (_real) return *_real;
    return _standIn;
}

// 0 stands both for an unknown voice and for one the current output had no room for; callers skip
// the output in either case.
AudioBackend::VoiceId DeferredAudioBackend::Inner(VoiceId voice) const {
    const auto it = _voices.find(voice);
    return it == _voices.end() ? 0 : it->second.inner;
}

AudioBackend::VoiceId DeferredAudioBackend::CreateVoice() {
    const VoiceId inner = Output().CreateVoice();
    if (!inner) return 0;
    // The caller's id comes from a separate counter, so it can stay the same when inner changes at
    // the switch.
    const VoiceId id = _nextId++;
    _voices[id].inner = inner;
    return id;
}

void DeferredAudioBackend::DestroyVoice(VoiceId voice) {
    const auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    if (it->second.inner) Output().DestroyVoice(it->second.inner);
    _voices.erase(it);
}

void DeferredAudioBackend::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
    const auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    // Recorded even when inner is 0, and before the move below empties the pointer.
    it->second.clip = clip;
    if (it->second.inner) Output().SetClip(it->second.inner, std::move(clip));
}

void DeferredAudioBackend::SetVolume(VoiceId voice, float volume) {
    const auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    it->second.volume = volume;
    if (it->second.inner) Output().SetVolume(it->second.inner, volume);
}

void DeferredAudioBackend::SetLoop(VoiceId voice, bool loop) {
    const auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    it->second.loop = loop;
    if (it->second.inner) Output().SetLoop(it->second.inner, loop);
}

void DeferredAudioBackend::Play(VoiceId voice) {
    if (const VoiceId inner = Inner(voice)) Output().Play(inner);
}

void DeferredAudioBackend::Pause(VoiceId voice) {
    if (const VoiceId inner = Inner(voice)) Output().Pause(inner);
}

void DeferredAudioBackend::Resume(VoiceId voice) {
    if (const VoiceId inner = Inner(voice)) Output().Resume(inner);
}

void DeferredAudioBackend::Stop(VoiceId voice) {
    if (const VoiceId inner = Inner(voice)) Output().Stop(inner);
}

AudioVoiceState DeferredAudioBackend::State(VoiceId voice) const {
    const VoiceId inner = Inner(voice);
    return inner ? Output().State(inner) : AudioVoiceState::Stopped;
}

double DeferredAudioBackend::Time(VoiceId voice) const {
    const VoiceId inner = Inner(voice);
    return inner ? Output().Time(inner) : 0.0;
}

void DeferredAudioBackend::SetTime(VoiceId voice, double seconds) {
    if (const VoiceId inner = Inner(voice)) Output().SetTime(inner, seconds);
}

void DeferredAudioBackend::Advance(double seconds) { Output().Advance(seconds); }

void DeferredAudioBackend::OnUserGesture() {
    if (_real) {
        _real->OnUserGesture();
        return;
    }
    std::unique_ptr<AudioBackend> real = _open ? _open() : nullptr;
    if (!real) return;  // nothing opened: the stand-in plays on, and the next gesture tries again
    // The voices move while _real is still unset; from the next line on, Output() and the inner
    // ids both refer to the real output.
    for (auto& [id, voice] : _voices) MoveOver(voice, *real);
    _real = std::move(real);
    // The gesture that opened the output is passed to it as well, since the device may need one to
    // start.
    _real->OnUserGesture();
}

void DeferredAudioBackend::MoveOver(Voice& voice, AudioBackend& real) {
    const VoiceId old = voice.inner;
    const AudioVoiceState state = old ? _standIn.State(old) : AudioVoiceState::Stopped;
    const double time = old ? _standIn.Time(old) : 0.0;
    if (old) _standIn.DestroyVoice(old);
    voice.inner = real.CreateVoice();
    // With no room on the real output the voice keeps its entry but reports stopped, and its
    // playback calls do nothing.
    if (!voice.inner) return;
    real.SetClip(voice.inner, voice.clip);
    real.SetVolume(voice.inner, voice.volume);
    real.SetLoop(voice.inner, voice.loop);
    if (state == AudioVoiceState::Stopped) return;
    real.Play(voice.inner);
    // Play starts at the beginning, so the seek has to follow it. A voice paused at 2.5 s is
    // played, moved to 2.5 and then paused, because Pause acts only on a playing voice.
    real.SetTime(voice.inner, time);
    if (state == AudioVoiceState::Paused) real.Pause(voice.inner);
}

}  // namespace Platform
