#include "platform/audio/AudioDevice.h"

#include "platform/EngineValue.h"
#include "platform/Log.h"
#include "platform/audio/DeferredAudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenAlAudioBackend.h"
#include "platform/audio/QuietAudioLibraries.h"

namespace Platform {
namespace {
// The current engine's device, starting as the one opened before the engine was made (the
// driver opens the silent one first); the engine's own closes with it.
std::shared_ptr<AudioBackend>& Current() {
    static EngineValue<std::shared_ptr<AudioBackend>> backend{{}, EngineStart::FromOutside};
    return backend.Get();
}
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
    Current().reset();  // one OpenAL context at a time
    Current() = OpenSystemDevice();
}

void AudioDevice::OpenAtFirstGesture() {
    Current().reset();
    Current() = std::make_shared<DeferredAudioBackend>(OpenSystemDevice);
}

void AudioDevice::OpenNull() { Current() = std::make_shared<NullAudioBackend>(); }

void AudioDevice::Close() { Current().reset(); }

std::shared_ptr<AudioBackend> AudioDevice::Backend() {
    if (!Current()) OpenNull();
    return Current();
}

std::string_view AudioDevice::BackendName() { return Backend()->Name(); }

bool AudioDevice::IsSilent() { return BackendName() == "null"; }

void AudioDevice::Advance(double seconds) {
    if (Current()) Current()->Advance(seconds);
}

void AudioDevice::OnUserGesture() {
    if (Current()) Current()->OnUserGesture();
}

void AudioDevice::FailOpenAlForTesting(bool fail) { FailOpenAl() = fail; }

}  // namespace Platform
