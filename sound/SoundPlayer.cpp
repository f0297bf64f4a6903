/*
 * Drives one audio source from set-up to its end: Init copies the definition into the source,
 * Start plays it and launches SoundFinish, and that routine reports to the manager once the source
 * is neither playing nor paused. Init has to come before Start, because the routine reads
 * _pending, the clip still being made. While _pending is set, Pause only flips a flag, which
 * SoundFinish applies when the clip arrives.
 */
#include "sound/SoundPlayer.h"

#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/TweenManager.h"
#include "platform/audio/PendingClip.h"
#include "sound/SoundConfig.h"
#include "sound/SoundManager.h"

namespace SoundPool {

Platform::AudioSource* SoundPlayer::Source() {
    // Looks the component up once and keeps it; a miss leaves _source empty, so the next call
    // searches again.
    if (!_source) _source.Reset(Owner().GetComponent<Platform::AudioSource>());
    return _source.Get();
}

void SoundPlayer::Init(SoundConfig* sound, bool stereo) {
    if (!sound) return;
    _soundId = sound->Uid();
    Platform::AudioSource* source = Source();
    if (!source) return;
    source->SetClip(sound->GetClip());
    // Taken only when the source got no clip; the shared pointer keeps the pending clip alive for
    // this player.
    if (!source->Clip() && sound->Pending()) _pending = sound->_pending;
    source->SetVolume(sound->Volume());
    source->SetLoop(sound->Loop());
    source->SetSpatialBlend(stereo ? 1.0f : 0.0f);
}

void SoundPlayer::Pause() {
    Platform::AudioSource* source = Source();
    if (!source) return;
    if (_pending) {
        _pausedWhileWaiting = !_pausedWhileWaiting;
        return;
    }
    if (source->IsPlaying())
        source->Pause();
    else
        source->UnPause();
}

void SoundPlayer::ChangeVolume(float maxValue, float duration) {
    Platform::AudioSource* source = Source();
    if (!source) return;
    // The fade may outlast the source, so both callbacks hold a Ref and test it before use.
    Platform::Ref<Platform::AudioSource> target(source);
    Platform::Tweens().To([target] { return target ? target->Volume() : 0.0f; },
                          [target](float volume) {
                              if (target) target->SetVolume(volume);
                          },
                          maxValue, duration, Platform::Ref<Platform::GameObject>(&Owner()));
}

void SoundPlayer::Start() {
    if (Platform::AudioSource* source = Source()) source->Play();
    Platform::StartRoutine(*this, SoundFinish());
}

Platform::Routine SoundPlayer::SoundFinish() {
    while (_pending && !_pending->Clip()) co_await Platform::WaitFrame{};
    if (_pending) {
        Platform::AudioSource* source = _source.Get();
        if (source) {
            source->SetClip(_pending->Clip());
            source->Play();
            // Pausing right after Play leaves a paused source, so the loop below keeps waiting and
            // the next Pause resumes it.
            if (_pausedWhileWaiting) source->Pause();
        }
        _pending.reset();
    }
    for (;;) {
        Platform::AudioSource* source = _source.Get();
        if (!source || !(source->IsPlaying() || source->IsPaused())) break;
        co_await Platform::WaitFrame{};
    }
    SoundManager::Instance()->Stop(this);
}

// A player that goes with something else (a parent it was bound to) still holds its slot;
// give it back so the sound can play again before the next scene load.
void SoundPlayer::OnDestroy() {
    if (SoundManager::HasInstance()) SoundManager::Instance()->Forget(*this);
}

}  // namespace SoundPool
