#pragma once
// One name for the coroutine support of both compilers: g++ ships <coroutine>, the web
// compiler's library only <experimental/coroutine> (and warns that it is deprecated).
#if __has_include(<coroutine>) && !defined(__clang__)
#include <coroutine>
namespace Platform::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace Platform::coro
#elif __has_include(<coroutine>) && defined(__clang__) && __clang_major__ >= 15
#include <coroutine>
namespace Platform::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace Platform::coro
#else
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#pragma clang diagnostic ignored "-Wdeprecated"
#include <experimental/coroutine>
#pragma clang diagnostic pop
namespace Platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace Platform::coro
#endif
