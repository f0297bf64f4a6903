#pragma once
#include <algorithm>
#include <string>
#include <utility>

namespace SoundPool {

// How many players of one sound are alive, counted by the sound manager from the first play
// of that sound until the next scene load.
class SoundEntry {
public:
    explicit SoundEntry(std::string soundId) : _soundId(std::move(soundId)) {}

    const std::string& SoundId() const { return _soundId; }
    int ClipsInBackground() const { return _clipsInBackground; }
    void SetClipsInBackground(int count) { _clipsInBackground = std::max(0, count); }  // never below 0

private:
    std::string _soundId;
    int _clipsInBackground = 0;
};

}  // namespace SoundPool
