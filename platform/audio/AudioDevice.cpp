#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioDeviceSlot.h"
#include "platform/audio/NullAudioBackend.h"

namespace Platform {

// Opening the system's device (Open, OpenAtFirstGesture) is in AudioDeviceOpen.cpp, so a
// program that only ever plays silently (the headless driver) links no sound library.

std::shared_ptr<AudioBackend>& AudioDeviceSlot() {
    // The current engine's device, starting as the one opened before the engine was made (the
    // driver opens the silent one first); the engine's own closes with it.
    static EngineValue<std::shared_ptr<AudioBackend>> backend{{}, EngineStart::FromOutside};
    return backend.Get();
}

void AudioDevice::OpenNull() { AudioDeviceSlot() = std::make_shared<NullAudioBackend>(); }

void AudioDevice::Close() { AudioDeviceSlot().reset(); }

std::shared_ptr<AudioBackend> AudioDevice::Backend() {
    if (!AudioDeviceSlot()) OpenNull();
    return AudioDeviceSlot();
}

std::string_view AudioDevice::BackendName() { return Backend()->Name(); }

bool AudioDevice::IsSilent() { return BackendName() == "null"; }

void AudioDevice::Advance(double seconds) {
    if (AudioDeviceSlot()) AudioDeviceSlot()->Advance(seconds);
}

void AudioDevice::OnUserGesture() {
    if (AudioDeviceSlot()) AudioDeviceSlot()->OnUserGesture();
}

}  // namespace Platform
