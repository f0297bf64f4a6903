#pragma once
#include <string>

namespace Platform {

// One running game per data folder. The game takes an exclusive lock on the folder itself for as
// long as it runs; a second copy finds it held and must leave the folder's files alone (the one
// that saved last would win silently, and its start-up would sweep the other's in-flight
// temporaries). The lock is the operating system's: it goes with the process, so a crash never
// leaves the folder locked. Nothing a file in the folder can be keeps the lock from being taken.
// The holder also locks "fulcrum.lock" in the folder, which names it for a second copy's message
// (and is the lock that builds before the folder lock took); a lock file that is a link, a
// folder or not writable is replaced.
class DataFolderLock {
public:
    static constexpr const char* FileName = "fulcrum.lock";

    enum class Result { Acquired, HeldElsewhere, Failed };

    // Takes the lock on `dir` (an earlier lock of this process is let go first). HeldElsewhere:
    // another process holds it; `holder` then tells which, when it wrote its id. Failed: the
    // folder cannot be locked (errno says why); the caller must then not write into it, since it
    // could not tell another copy doing the same.
    static Result Acquire(const std::string& dir, std::string* holder = nullptr);
    static void Release();
    // Whether this process holds the lock on `dir`.
    static bool Holds(const std::string& dir);

    // The sweep of stale temporaries is for the holder alone: a run without the lock cannot
    // tell a crashed write's leftover from another copy's write in flight.
    static bool MaySweep(const std::string& dir) { return Holds(dir); }
};

}  // namespace Platform
