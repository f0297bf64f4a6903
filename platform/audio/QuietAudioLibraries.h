#pragma once

namespace Platform {

// The desktop's audio libraries write their own error lines to stderr when there is no sound
// card (the sound server's, the ALSA configuration's, OpenAL's). The game says it once, in its
// own words; this silences theirs. The user's own ALSOFT_LOGLEVEL is kept. Call before the
// first device is opened; a no-op where those libraries are absent (and on the web).
void QuietAudioLibraries();

}  // namespace Platform
