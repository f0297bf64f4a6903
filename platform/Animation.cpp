/*
 * Plays one named clip at a time by calling its sampler with the owner and a clip time. Play poses
 * the object at time 0, and Update then moves it on by each frame's delta.
 */
#include "platform/Animation.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Platform {

bool Animation::HasClip(const std::string& name) const {
    for (const auto& c : _clips)
        if (c.name == name) return true;
    return false;
}

bool Animation::Play(const std::string& name) {
    for (const auto& c : _clips) {
        if (c.name != name) continue;
        _playing = &c;
        _current = name;
        _time = 0;
        // Sampled at once, so the starting pose does not wait for the next Update.
        if (c.sample) c.sample(Owner(), 0);
        return true;
    }
    // A clip already playing carries on when the name is unknown.
    Log::Warning("Animation \"" + name + "\" not found on " + Owner().Name());
    return false;
}

void Animation::Update() {
    if (!_playing) return;
    _time += Time::DeltaTime();
    float t = _time;
    if (_playing->loop && _playing->length > 0) {
        // _time itself keeps growing; with length 2, a _time of 5 samples at 1. The length test
        // above avoids fmod by zero, which gives NaN.
        t = std::fmod(_time, _playing->length);
    } else if (_time >= _playing->length) {
        // Holds a late frame at the clip's end, so the final pose is sampled exactly before the
        // clip is cleared below.
        t = _playing->length;
    }
    if (_playing->sample) _playing->sample(Owner(), t);
    if (!_playing->loop && _time >= _playing->length) _playing = nullptr;
}

}  // namespace Platform
