#pragma once
#include <cstdio>
#include <cstdlib>

#include "platform/Log.h"

// What every harness shares: log lines are dropped (a broken input logs on every run, and
// the fuzzer's own output is what a reader needs), and a broken invariant aborts so the
// fuzzer keeps the input that broke it.
namespace Fuzz {

inline void MuteLog() {
    static const bool muted = [] {
        Platform::Log::SetSink([](Platform::Log::Level, std::string_view) {});
        return true;
    }();
    (void)muted;
}

[[noreturn]] inline void Broken(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

inline void Require(bool condition, const char* what) {
    if (!condition) Broken(what);
}

}  // namespace Fuzz
