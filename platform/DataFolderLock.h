#pragma once
#include <string>

namespace Platform {

// One running game per data folder. The game takes an exclusive lock on "fulcrum.lock" in the
// folder for as long as it runs; a second copy finds it held and must leave the folder's files
// alone (the one that saved last would win silently, and its start-up would sweep the other's
// in-flight temporaries). The lock is the operating system's: it goes with the process, so a
// crash never leaves the folder locked.
class DataFolderLock {
public:
    static constexpr const char* FileName = "fulcrum.lock";

    enum class Result { Acquired, HeldElsewhere, Failed };

    // Takes the lock on `dir` (an earlier lock of this process is let go first). HeldElsewhere:
    // another process holds it; `holder` then tells which, when it wrote its id. Failed: the
    // lock file cannot be made (a read-only folder); the caller may play on in memory.
    static Result Acquire(const std::string& dir, std::string* holder = nullptr);
    static void Release();
    // Whether this process holds the lock on `dir`.
    static bool Holds(const std::string& dir);

    // The sweep of stale temporaries is for the holder alone: a run without the lock cannot
    // tell a crashed write's leftover from another copy's write in flight.
    static bool MaySweep(const std::string& dir) { return Holds(dir); }
};

}  // namespace Platform
