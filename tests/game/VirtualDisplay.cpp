/*
 * Launches an Xvfb process, learns its display number through a pipe, then connects to it as an X
 * client so that pointer, button and key events can be injected. Start must succeed before the
 * event methods have an effect, since they return at once without a connection. The process id,
 * library handles and connection it stores are released by the destructor, even when Start stopped
 * half way.
 */
#include "game/VirtualDisplay.h"

#include <chrono>
#include <csignal>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace GameTest {

namespace {

using OpenDisplay = void* (*)(const char*);
using CloseDisplay = int (*)(void*);
using Flush = int (*)(void*);
using FakeMotion = int (*)(void*, int, int, int, unsigned long);
using FakeButton = int (*)(void*, unsigned, int, unsigned long);
using FakeKey = int (*)(void*, unsigned, int, unsigned long);
using StringToKeysym = unsigned long (*)(const char*);
using KeysymToKeycode = unsigned char (*)(void*, unsigned long);

// A null library or an absent name gives a null function pointer, which Start relies on when it
// tests for XTestFakeMotionEvent.
template <class F>
F Symbol(void* library, const char* name) {
    return library ? reinterpret_cast<F>(dlsym(library, name)) : nullptr;
}

}  // namespace

VirtualDisplay::~VirtualDisplay() {
    // The connection closes first because XCloseDisplay lives in libX11, which must still be
    // loaded, and the server must still be running to hear it.
    if (_display) Symbol<CloseDisplay>(_x11, "XCloseDisplay")(_display);
    if (_xtst) dlclose(_xtst);
    if (_x11) dlclose(_x11);
    if (_server > 0) {
        kill(_server, SIGTERM);
        // Reaps the child, so no zombie is left behind after each test.
        waitpid(_server, nullptr, 0);
    }
}

bool VirtualDisplay::Fail(const std::string& why) {
    _why = why;
    return false;
}

bool VirtualDisplay::Start() {
    if (access("/usr/bin/Xvfb", X_OK) != 0) return Fail("Xvfb is not installed");
    _x11 = dlopen("libX11.so.6", RTLD_NOW);
    _xtst = dlopen("libXtst.so.6", RTLD_NOW);
    if (!_x11 || !_xtst) return Fail("the X client libraries (libX11, libXtst) are missing");

    // Xvfb picks a free display number and writes it to the descriptor it is given.
    int numbers[2];
    if (pipe(numbers) != 0) return Fail("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The read end goes first: it may well be descriptor 3 itself.
    posix_spawn_file_actions_addclose(&actions, numbers[0]);
    posix_spawn_file_actions_adddup2(&actions, numbers[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args{"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    // These pointers refer into the strings of args, which must stay unchanged until the spawn
    // returns.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, an Xvfb that exits early ends the read below with 0
    // instead of leaving poll to its timeout.
    close(numbers[1]);
    if (rc != 0) {
        close(numbers[0]);
        return Fail("Xvfb did not start");
    }
    _server = pid;
    std::string number;
    pollfd p{numbers[0], POLLIN, 0};
    // The number may arrive in pieces, so reading goes on until the newline; "99\n" becomes ":99".
    // Each wait lasts at most 20 seconds.
    while (number.find('\n') == std::string::npos && poll(&p, 1, 20000) > 0) {
        char c[16];
        ssize_t n = read(numbers[0], c, sizeof c);
        if (n <= 0) break;
        number.append(c, static_cast<std::size_t>(n));
    }
    close(numbers[0]);
    if (number.empty()) return Fail("Xvfb gave no display number");
    _name = ":" + number.substr(0, number.find('\n'));
    _display = Symbol<OpenDisplay>(_x11, "XOpenDisplay")(_name.c_str());
    if (!_display) return Fail("cannot connect to Xvfb at " + _name);
    if (!Symbol<FakeMotion>(_xtst, "XTestFakeMotionEvent")) return Fail("libXtst has no XTestFakeMotionEvent");
    return true;
}

void VirtualDisplay::Move(int x, int y) {
    if (!_display) return;
    Symbol<FakeMotion>(_xtst, "XTestFakeMotionEvent")(_display, 0, x, y, 0);
    // No reply is awaited, so without the flush the event could stay in the client's buffer.
    Symbol<Flush>(_x11, "XFlush")(_display);
}

void VirtualDisplay::Key(const char* name) {
    if (!_display) return;
    const unsigned long keysym = Symbol<StringToKeysym>(_x11, "XStringToKeysym")(name);
    const unsigned code = Symbol<KeysymToKeycode>(_x11, "XKeysymToKeycode")(_display, keysym);
    for (int down : {1, 0}) Symbol<FakeKey>(_xtst, "XTestFakeKeyEvent")(_display, code, down, 0);
    Symbol<Flush>(_x11, "XFlush")(_display);
}

void VirtualDisplay::Button(bool down) {
    if (!_display) return;
    Symbol<FakeButton>(_xtst, "XTestFakeButtonEvent")(_display, 1, down ? 1 : 0, 0);
    Symbol<Flush>(_x11, "XFlush")(_display);
}

}  // namespace GameTest
