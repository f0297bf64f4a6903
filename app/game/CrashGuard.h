#pragma once

namespace App {
class SessionRecorder;
}

namespace App::Game {

// On a crash (a bad access, an abort, a bad instruction or sum) the session's record is
// written out and kept as a bug report, its path printed, and the process then ends as it
// would have. The handler does only what is safe in a signal handler: writes of a buffer
// already formatted and a rename of paths made at start, on a stack of its own so a stack
// overflow is caught too.
class CrashGuard {
public:
    static void Install(const SessionRecorder& recorder);
    static void Remove();
};

}  // namespace App::Game
