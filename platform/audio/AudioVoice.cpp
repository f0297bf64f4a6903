/*
 * Keeps a sound's settings on the game's side and passes them to a backend voice while one is
 * held. Only Play takes a slot, through Acquire; the other calls go through Live and reach the
 * backend only if the slot still exists. The backend is held weakly, so a voice does not keep a
 * closed output alive.
 */
#include "platform/audio/AudioVoice.h"

#include <algorithm>

#include "platform/Fail.h"
#include "platform/Log.h"
#include "platform/audio/AudioDevice.h"

namespace Platform {

AudioVoice::~AudioVoice() { Release(); }

AudioVoice::AudioVoice(AudioVoice&& other) noexcept
    : _backend(std::move(other._backend)), _id(other._id), _clip(std::move(other._clip)),
      _volume(other._volume), _loop(other._loop), _spatialBlend(other._spatialBlend) {
    other._backend.reset();
    // With the id at 0 the moved-from voice's destructor cannot destroy the slot that now belongs
    // here.
    other._id = 0;
}

AudioVoice& AudioVoice::operator=(AudioVoice&& other) noexcept {
    if (this == &other) return *this;
    // Gives back this voice's own slot before its id is overwritten; otherwise nothing could
    // destroy it later.
    Release();
    _backend = std::move(other._backend);
    _id = other._id;
    _clip = std::move(other._clip);
    _volume = other._volume;
    _loop = other._loop;
    _spatialBlend = other._spatialBlend;
    other._backend.reset();
    other._id = 0;
    return *this;
}

// Null when no slot was taken or the output has since been destroyed, even if _id still holds the
// old number.
std::shared_ptr<AudioBackend> AudioVoice::Live() const { return _id ? _backend.lock() : nullptr; }

std::shared_ptr<AudioBackend> AudioVoice::Acquire() {
    if (auto backend = Live()) return backend;
    auto backend = AudioDevice::Backend();
    _id = backend->CreateVoice();
    FULCRUM_REFUSE_IF(!_id, "audio: no free voice on the output", nullptr);
    _backend = backend;
    // A new slot knows nothing of earlier setter calls, so the stored settings are handed over
    // before anything plays. The same happens when Play finds its former output gone.
    backend->SetClip(_id, _clip);
    backend->SetVolume(_id, _volume);
    backend->SetLoop(_id, _loop);
    return backend;
}

void AudioVoice::Release() {
    if (auto backend = Live()) backend->DestroyVoice(_id);
    _backend.reset();
    _id = 0;
}

void AudioVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
    _clip = std::move(clip);
    if (auto backend = Live()) backend->SetClip(_id, _clip);
}

void AudioVoice::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (auto backend = Live()) backend->SetVolume(_id, _volume);
}

void AudioVoice::SetLoop(bool loop) {
    _loop = loop;
    if (auto backend = Live()) backend->SetLoop(_id, _loop);
}

void AudioVoice::SetSpatialBlend(float blend) { _spatialBlend = std::clamp(blend, 0.0f, 1.0f); }

void AudioVoice::Play() {
    if (!_clip || _clip->Empty()) {
        // Stop works through Live, so a voice with nothing to play takes no slot.
        Stop();
        return;
    }
    if (auto backend = Acquire()) backend->Play(_id);
}

void AudioVoice::Pause() {
    if (auto backend = Live()) backend->Pause(_id);
}

void AudioVoice::Resume() {
    if (auto backend = Live()) backend->Resume(_id);
}

void AudioVoice::Stop() {
    if (auto backend = Live()) backend->Stop(_id);
}

AudioVoiceState AudioVoice::State() const {
    const auto backend = Live();
    return backend ? backend->State(_id) : AudioVoiceState::Stopped;
}

double AudioVoice::Time() const {
    const auto backend = Live();
    return backend ? backend->Time(_id) : 0.0;
}

void AudioVoice::SetTime(double seconds) {
    // Without a slot the position is not remembered.
    if (auto backend = Live()) backend->SetTime(_id, seconds);
}

}  // namespace Platform
