// The half of AudioDevice that opens the system's device through OpenAL. A program that calls
// neither Open nor OpenAtFirstGesture leaves this file, the OpenAL backend and the OpenAL
// library out of its link (CMake: the fulcrum_sound_device target).
#include "platform/Log.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioDeviceSlot.h"
#include "platform/audio/DeferredAudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenAlAudioBackend.h"
#include "platform/audio/QuietAudioLibraries.h"

namespace Platform {
namespace {
bool& FailOpenAl() {
    static EngineValue<bool> fail{false, EngineStart::FromOutside};
    return fail.Get();
}

// The system's device, or the null output with the line that says why.
std::unique_ptr<AudioBackend> OpenSystemDevice() {
    std::unique_ptr<AudioBackend> backend;
    if (!FailOpenAl()) {
        QuietAudioLibraries();
        backend = OpenAlAudioBackend::Open();
    }
#ifdef FULCRUM_WITHOUT_SOUND
    Log::Warning(AudioDevice::BuiltSilentMessage);
#else
    if (!backend) Log::Info(AudioDevice::SilentMessage);
#endif
    if (!backend) {
        backend = std::make_unique<NullAudioBackend>();
    }
    return backend;
}
}  // namespace

void AudioDevice::Open() {
    AudioDeviceSlot().reset();  // one OpenAL context at a time
    AudioDeviceSlot() = OpenSystemDevice();
}

void AudioDevice::OpenAtFirstGesture() {
    AudioDeviceSlot().reset();
    AudioDeviceSlot() = std::make_shared<DeferredAudioBackend>(OpenSystemDevice);
}

void AudioDevice::FailOpenAlForTesting(bool fail) { FailOpenAl() = fail; }

}  // namespace Platform
