#include "platform/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace Platform {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    // Straight to stderr: a capture installed by a test may be part of what broke.
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace Platform
