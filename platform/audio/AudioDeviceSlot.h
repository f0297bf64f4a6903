#pragma once
#include <memory>

#include "platform/EngineValue.h"
#include "platform/audio/AudioBackend.h"

namespace Platform {

// AudioDevice's current output, shared by its two halves (AudioDevice.cpp, and
// AudioDeviceOpen.cpp, which opens the system's device); nobody else uses it.
std::shared_ptr<AudioBackend>& AudioDeviceSlot();

}  // namespace Platform
