/*
 * Hands the crash signals to a handler that has the registered recorder write itself out, then
 * ends the process through the signal's default action.
 */
#include "app/game/CrashGuard.h"

#include <signal.h>

#include <atomic>

#include "app/common/SessionRecorder.h"

namespace App::Game {
namespace {

constexpr int Signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
std::atomic<const SessionRecorder*> g_recorder{nullptr};
alignas(16) char g_stack[64 * 1024];

void OnCrash(int signal) {
    // Once: a second fault inside the handler goes straight to the default action.
    if (const SessionRecorder* recorder = g_recorder.exchange(nullptr)) recorder->WriteOutAfterCrash();
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    // The signal is blocked while its handler runs, so this one stays pending and ends the process
    // on return, with the same signal as the crash.
    raise(signal);
}

}  // namespace

void CrashGuard::Install(const SessionRecorder& recorder) {
    // Only the address is kept: the recorder must stay alive until Remove.
    g_recorder = &recorder;
    stack_t stack{};
    stack.ss_sp = g_stack;
    stack.ss_size = sizeof g_stack;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = OnCrash;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int s : Signals) sigaction(s, &action, nullptr);
}

void CrashGuard::Remove() {
    g_recorder = nullptr;
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    for (int s : Signals) sigaction(s, &fallback, nullptr);
}

}  // namespace App::Game
