#pragma once
#include <memory>
#include <string_view>

#include "platform/audio/AudioBackend.h"

namespace Platform {

// The process's one audio output. The game opens it at start-up; tests and the
// headless driver use the null output, which also serves whenever nothing was
// opened, so voices always have somewhere to play.
//
// The web's rule that audio may start only after a user gesture: playback asked
// for before the first gesture is kept and heard from the gesture on. The web
// shell calls OnUserGesture from its first pointer, touch or key handler.
class AudioDevice {
public:
    // The one line Open logs when there is no sound device.
    static constexpr const char* SilentMessage = "audio: no sound device, the game plays silently";
    // The warning Open logs instead in a build made without OpenAL (FULCRUM_WITHOUT_SOUND).
    static constexpr const char* BuiltSilentMessage = "audio: this build has no sound (made without OpenAL)";

    // The system's default device through OpenAL; with none, the null output and
    // one information line saying the game plays silently.
    static void Open();
    // A silent stand-in now, the device (as Open) at the first OnUserGesture; voices made
    // meanwhile carry on there (DeferredAudioBackend). Not silent for IsSilent: the clips
    // are made as for a device.
    static void OpenAtFirstGesture();
    // The silent output advanced by game time.
    static void OpenNull();
    // Ends the output; voices made on it fall silent and report stopped.
    static void Close();

    // The current output (the null one if none was opened).
    static std::shared_ptr<AudioBackend> Backend();
    static std::string_view BackendName();
    static bool IsSilent();

    // Once per frame with the frame's seconds; moves the null output on.
    static void Advance(double seconds);
    static void OnUserGesture();

    // Makes Open behave as on a machine without a sound card.
    static void FailOpenAlForTesting(bool fail);
};

}  // namespace Platform
