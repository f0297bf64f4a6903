/*
 * Counts vibration requests for each engine and, in the web build, passes them on to
 * navigator.vibrate. The pattern overload reduces its list to one duration and calls the other, so
 * counting and forwarding happen in one place. Vibrate does not consult HasVibrator, so requests
 * are counted with or without a device.
 */
#include "platform/services/Vibrator.h"

#include "platform/EngineValue.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Platform {
namespace {
struct Counts {
    int vibrate = 0;
    int cancel = 0;
    std::int64_t last = 0;
};
// Counted for each engine's run.
Counts& State() {
    static EngineValue<Counts> counts;
    return counts.Get();
}

#ifdef __EMSCRIPTEN__
EM_JS(int, web_has_vibrator, (), { return (typeof navigator !== 'undefined' && !!navigator.vibrate) ? 1 : 0; });
EM_JS(int, web_is_android, (), { return (typeof navigator !== 'undefined' && /Android/i.test(navigator.userAgent)) ? 1 : 0; });
EM_JS(void, web_vibrate, (double ms), { if (navigator.vibrate) navigator.vibrate(ms); });
EM_JS(void, web_cancel, (), { if (navigator.vibrate) navigator.vibrate(0); });
#endif
}  // namespace

bool Vibrator::HasVibrator() {
#ifdef __EMSCRIPTEN__
    return web_has_vibrator() != 0;
#else
    return false;
#endif
}

bool Vibrator::IsAndroid() {
#ifdef __EMSCRIPTEN__
    return web_is_android() != 0;
#else
    return false;
#endif
}

void Vibrator::Vibrate(std::int64_t milliseconds) {
    auto& s = State();
    ++s.vibrate;
    s.last = milliseconds;
#ifdef __EMSCRIPTEN__
    // Passed as a double because that is JavaScript's plain number type; whole milliseconds stay
    // exact up to 2^53.
    web_vibrate(static_cast<double>(milliseconds));
#endif
}

void Vibrator::Vibrate(const std::vector<std::int64_t>& pattern, int /*repeat*/) {
    std::int64_t total = 0;
    // Adds the entries at odd positions, plus a last one without a partner: {0, 100, 50, 200}
    // gives 300 and {40} gives 40. An empty pattern gives 0 and still counts as a call.
    for (std::size_t i = 0; i < pattern.size(); i += 2) total += pattern[i + 1 < pattern.size() ? i + 1 : i];
    Vibrate(total);
}

void Vibrator::Cancel() {
    ++State().cancel;
#ifdef __EMSCRIPTEN__
    web_cancel();
#endif
}

int Vibrator::VibrateCount() { return State().vibrate; }
int Vibrator::CancelCount() { return State().cancel; }
std::int64_t Vibrator::LastDuration() { return State().last; }
void Vibrator::ResetCounts() { State() = {}; }

}  // namespace Platform
