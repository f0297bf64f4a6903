#include "platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace Platform {
namespace {
struct Held {
    int folder = -1;
    int file = -1;
    std::string dir;
};
// The process's, not an engine's: the operating system holds the lock for the open descriptors
// of this process, whichever engine runs in it.
Held& State() {
    static Held held;
    return held;
}

void CloseKeepingErrno(int fd) {
    const int error = errno;
    if (fd >= 0) ::close(fd);
    errno = error;
}

std::string ReadHolder(int folder) {
    const int fd = ::openat(folder, DataFolderLock::FileName, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return "";
    struct stat info {};
    char buffer[64] = {};
    ssize_t got = 0;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) got = ::pread(fd, buffer, sizeof buffer - 1, 0);
    CloseKeepingErrno(fd);
    if (got <= 0) return "";
    std::string text(buffer, static_cast<std::size_t>(got));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

void WriteHolder(int fd) {
    const std::string text = "process " + std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t ignored = ::pwrite(fd, text.data(), text.size(), 0);
    }
}

int OpenLockFile(int folder) {
    return ::openat(folder, DataFolderLock::FileName, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY,
                    0644);
}

// The lock file as a plain writable file of its own: anything else at its name (a link, a
// folder, a FIFO, a file without write access) is removed and the file made anew. -1 when that
// cannot be done; the folder's lock holds all the same.
int LockFile(int folder) {
    int fd = OpenLockFile(folder);
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return fd;
    CloseKeepingErrno(fd);
    if (::unlinkat(folder, DataFolderLock::FileName, 0) != 0 && errno == EISDIR)
        ::unlinkat(folder, DataFolderLock::FileName, AT_REMOVEDIR);
    fd = OpenLockFile(folder);
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return fd;
    CloseKeepingErrno(fd);
    return -1;
}
}  // namespace

DataFolderLock::Result DataFolderLock::Acquire(const std::string& dir, std::string* holder) {
    Release();
    const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return Result::Failed;
    if (::flock(folder, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        if (held && holder) *holder = ReadHolder(folder);
        CloseKeepingErrno(folder);
        return held ? Result::HeldElsewhere : Result::Failed;
    }
    const int file = LockFile(folder);
    if (file >= 0 && ::flock(file, LOCK_EX | LOCK_NB) != 0) {
        // A build that locks only the file holds the folder.
        const bool held = errno == EWOULDBLOCK;
        if (held && holder) *holder = ReadHolder(folder);
        CloseKeepingErrno(file);
        if (held) {
            CloseKeepingErrno(folder);
            return Result::HeldElsewhere;
        }
    } else if (file >= 0) {
        WriteHolder(file);
        State().file = file;
    }
    State().folder = folder;
    State().dir = dir;
    return Result::Acquired;
}

void DataFolderLock::Release() {
    Held& held = State();
    // Closing lets the locks go.
    if (held.file >= 0) ::close(held.file);
    if (held.folder >= 0) ::close(held.folder);
    held.file = held.folder = -1;
    held.dir.clear();
}

bool DataFolderLock::Holds(const std::string& dir) { return State().folder >= 0 && State().dir == dir; }

}  // namespace Platform
