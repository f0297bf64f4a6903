/*
 * Holds an exclusive flock on a file in the data folder, with the open descriptor as the proof of
 * ownership. The process keeps at most one such lock, in State; Acquire replaces it and Release
 * closes it, leaving the file in place.
 */
#include "platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace Platform {
namespace {
struct Held {
    int fd = -1;
    std::string dir;
};
Held& State() {
    static Held held;
    return held;
}

std::string ReadHolder(int fd) {
    char buffer[64] = {};
    const ssize_t got = ::pread(fd, buffer, sizeof buffer - 1, 0);
    if (got <= 0) return "";
    std::string text(buffer, static_cast<std::size_t>(got));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// The text only informs other processes; the lock does not depend on it, so write failures are
// ignored.
void WriteHolder(int fd) {
    const std::string text = "process " + std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t ignored = ::pwrite(fd, text.data(), text.size(), 0);
    }
}
}  // namespace

DataFolderLock::Result DataFolderLock::Acquire(const std::string& dir, std::string* holder) {
    // Needed even for the same folder: a second open of the file would conflict with this
    // process's own flock.
    Release();
    const std::string path = dir + "/" + FileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) return Result::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because reading the holder and closing the file can both overwrite errno.
        const int error = errno;
        if (holder) *holder = ReadHolder(fd);
        ::close(fd);
        errno = error;
        return error == EWOULDBLOCK ? Result::HeldElsewhere : Result::Failed;
    }
    WriteHolder(fd);
    State().fd = fd;
    State().dir = dir;
    return Result::Acquired;
}

void DataFolderLock::Release() {
    Held& held = State();
    if (held.fd >= 0) ::close(held.fd);  // closing lets the lock go
    held.fd = -1;
    held.dir.clear();
}

bool DataFolderLock::Holds(const std::string& dir) { return State().fd >= 0 && State().dir == dir; }


}  // namespace Platform
