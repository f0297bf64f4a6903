#pragma once
#include "platform/Engine.h"

namespace Platform {

// Moves the audio output on by each frame's game time. Real devices play by themselves and
// ignore it; the silent output relies on it, so clips end after their length in game time
// (scaled: a paused game holds its sounds where they are). At each frame's end it moves on the
// clips still being made (PendingClip) and hands over the finished ones.
class AudioSystem : public EngineSystem {
public:
    void TweenPhase(float dt) override;
    void EndOfFrame() override;
};

}  // namespace Platform
