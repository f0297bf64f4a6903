#include "platform/audio/QuietAudioLibraries.h"

#include <cstdlib>

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace Platform {

#if !defined(__EMSCRIPTEN__)
namespace {
// ALSA's error handler: (file, line, function, errno, format, ...).
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
}  // namespace
#endif

void QuietAudioLibraries() {
#if !defined(__EMSCRIPTEN__)
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // OpenAL loads ALSA itself when it looks for a device; loading it first gives the same
    // library, whose error handler is then ours. It stays loaded: OpenAL keeps using it.
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(IgnoreAlsaError);
#endif
}

}  // namespace Platform
