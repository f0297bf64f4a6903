#pragma once

// Programmer errors: a broken promise between parts of the code, never bad outside data
// (that is a log line and play goes on). Debug and sanitizer builds stop at the broken
// promise with its place and condition; release builds compile the check away.
#ifdef NDEBUG
#define FULCRUM_ASSERT(condition, message) ((void)0)
#else
#define FULCRUM_ASSERT(condition, message) \
    ((condition) ? (void)0 : ::Platform::AssertFailed(#condition, message, __FILE__, __LINE__))
#endif

namespace Platform {

[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace Platform
