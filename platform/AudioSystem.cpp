#include "platform/AudioSystem.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/PendingClip.h"

namespace Platform {

// After the frame's routines and volume fades, so a sound started or faded this frame is
// heard for this frame's time.
void AudioSystem::TweenPhase(float dt) { AudioDevice::Advance(dt); }

void AudioSystem::EndOfFrame() { PendingClip::EndOfFrameAll(); }

}  // namespace Platform
