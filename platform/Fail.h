#pragma once
#include <string_view>

#include "platform/Log.h"

// The one form of a guard against bad outside data or a request that cannot be served: the
// condition, one log line that names the place (file and line), and the caller returns (with
// the value given after the message, in a function that returns one). Play goes on.
//
//   FULCRUM_FAIL_IF(!table, "The level list cannot be read");          // an error line
//   FULCRUM_FAIL_IF_NULL(window, "No window template to open", nullptr);
//   FULCRUM_REFUSE_IF(busy, "A second purchase while one runs");        // a warning line
//
// A broken promise between parts of the code is no such failure: that is FULCRUM_ASSERT.
#define FULCRUM_FAIL_AT(level, condition, message, ...)                                \
    do {                                                                               \
        if (condition) {                                                               \
            ::Platform::FailedAt(::Platform::Log::Level::level, message, __FILE__, __LINE__); \
            return __VA_ARGS__;                                                        \
        }                                                                              \
    } while (false)

// Something the game needs is missing or broken: an error line.
#define FULCRUM_FAIL_IF(condition, message, ...) FULCRUM_FAIL_AT(Error, condition, message, __VA_ARGS__)
#define FULCRUM_FAIL_IF_NULL(pointer, message, ...) \
    FULCRUM_FAIL_AT(Error, (pointer) == nullptr, message, __VA_ARGS__)
// A request refused or data stepped around, which the game expects now and then: a warning.
#define FULCRUM_REFUSE_IF(condition, message, ...) FULCRUM_FAIL_AT(Warning, condition, message, __VA_ARGS__)

namespace Platform {

// Writes `message [folder/File.cpp:line]` at `level`.
void FailedAt(Log::Level level, std::string_view message, const char* file, int line);

}  // namespace Platform
