/*
 * Simulates playback without sound: each voice is a small record of clip, settings, state and
 * position in a map keyed by id. Play, Pause, Resume and Stop only change that record, and Advance
 * moves the playing voices on through Move. Calls go through Find, so an unknown id changes
 * nothing and queries answer with stopped or zero.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace Platform {

AudioBackend::VoiceId NullAudioBackend::CreateVoice() {
    // Ids count up from 1 and are not handed out again after a voice is destroyed; 0 is left to
    // mean no voice.
    const VoiceId id = _nextId++;
    _voices.emplace(id, Voice{});
    return id;
}

void NullAudioBackend::DestroyVoice(VoiceId voice) { _voices.erase(voice); }

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
    const auto it = _voices.find(voice);
    return it == _voices.end() ? nullptr : &it->second;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    const auto it = _voices.find(voice);
    return it == _voices.end() ? nullptr : &it->second;
}

void NullAudioBackend::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
    if (Voice* v = Find(voice)) {
        v->clip = std::move(clip);
        // Stopping here matters to Move, which reads the clip of a playing voice without a null
        // check.
        v->state = AudioVoiceState::Stopped;
        v->time = 0.0;
    }
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void NullAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (Voice* v = Find(voice)) v->loop = loop;
}

void NullAudioBackend::Play(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    v->time = 0.0;
    // Playing is entered only with a clip longer than zero, so Move can divide by its length. The
    // position is rewound even when nothing can play.
    const bool playable = v->clip && v->clip->Length() > 0.0;
    v->state = playable ? AudioVoiceState::Playing : AudioVoiceState::Stopped;
}

void NullAudioBackend::Pause(VoiceId voice) {
    Voice* v = Find(voice);
    if (v && v->state == AudioVoiceState::Playing) v->state = AudioVoiceState::Paused;
}

void NullAudioBackend::Resume(VoiceId voice) {
    Voice* v = Find(voice);
    if (v && v->state == AudioVoiceState::Paused) v->state = AudioVoiceState::Playing;
}

void NullAudioBackend::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) {
        v->state = AudioVoiceState::Stopped;
        v->time = 0.0;
    }
}

AudioVoiceState NullAudioBackend::State(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->state : AudioVoiceState::Stopped;
}

double NullAudioBackend::Time(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->time : 0.0;
}

void NullAudioBackend::SetTime(VoiceId voice, double seconds) {
    Voice* v = Find(voice);
    if (!v || !v->clip) return;
    // Changes the position but not the state. Seeking a playing voice to the very end lets the
    // next Advance stop or wrap it, and a stopped voice loses the position again at Play.
    v->time = std::clamp(seconds, 0.0, v->clip->Length());
}

float NullAudioBackend::Volume(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0.0f;
}

void NullAudioBackend::Advance(double seconds) {
    if (!(seconds >= 0.0)) return;  // also refuses NaN
    for (auto& [id, voice] : _voices) {
        // Paused voices are passed over and keep their position.
        if (voice.state == AudioVoiceState::Playing) Move(voice, seconds);
    }
}

void NullAudioBackend::Move(Voice& voice, double seconds) {
    const double length = voice.clip->Length();
    voice.time += seconds;
    // Reaching the length exactly counts as the end: a 2 s clip advanced by 2 s is over.
    if (voice.time < length) return;
    if (voice.loop) {
        // The remainder handles a step longer than the clip: at 1.5 in a 2 s clip, a step of 5
        // gives 6.5 and leaves 0.5.
        voice.time = std::fmod(voice.time, length);
    } else {
        voice.state = AudioVoiceState::Stopped;
        voice.time = 0.0;
    }
}

}  // namespace Platform
