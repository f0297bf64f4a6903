#include "sound/SoundConfig.h"

#include "platform/Random.h"
#include "platform/audio/PendingClip.h"

namespace SoundPool {

Platform::PendingClip* SoundConfig::Pending() {
    if (!_pending) return nullptr;
    if (const auto& clip = _pending->Clip()) {
        _clips.push_back(clip);
        _pending.reset();
        return nullptr;
    }
    return _pending.get();
}

std::shared_ptr<const Platform::AudioClip> SoundConfig::GetClip() {
    if (Pending() && _clips.empty()) {
        if (!_static) Platform::Random::Range(0, 1);
        return nullptr;
    }
    if (_static) {
        ++_staticIndex;
        // A stored index below the range starts the rotation over too, rather than reading
        // before the first clip.
        if (_staticIndex < 0 || _staticIndex >= static_cast<int>(_clips.size())) _staticIndex = 0;
    }
    if (_clips.empty()) return nullptr;
    if (_static) return _clips[static_cast<std::size_t>(_staticIndex)];
    return _clips[static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(_clips.size())))];
}

}  // namespace SoundPool
