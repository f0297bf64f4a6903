#include "platform/Storage.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/EngineValue.h"
#include "platform/Log.h"

namespace Platform {
namespace {
// The data folder, the hook and the refusal are the current engine's, each starting as it was
// set before the engine was made (the host sets them first); without an engine, the tools' own.
std::string& PathOverride() {
    static EngineValue<std::string> dir{{}, EngineStart::FromOutside};
    return dir.Get();
}

Storage::WriteHook& Hook() {
    static EngineValue<Storage::WriteHook> hook{{}, EngineStart::FromOutside};
    return hook.Get();
}

void Written(const std::string& path) {
    if (Hook()) Hook()(path);
}

bool& Refused() {
    static EngineValue<bool> refused{false, EngineStart::FromOutside};
    return refused.Get();
}

// False with EROFS while writes are refused.
bool MayWrite() {
    if (!Refused()) return true;
    errno = EROFS;
    return false;
}

// The file a symbolic link at `path` names, when it is one; empty when `path` is no link.
std::string LinkTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return "";
    std::vector<char> buffer(4096);
    const ssize_t got = ::readlink(path.c_str(), buffer.data(), buffer.size() - 1);
    return got > 0 ? std::string(buffer.data(), static_cast<std::size_t>(got)) : "?";
}

std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

#ifndef __EMSCRIPTEN__
std::string HomeFolder() {
    std::string home = FromEnvironment("HOME");
    if (!home.empty()) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}
#endif

std::string DefaultDataPath() {
#ifdef __EMSCRIPTEN__
    return "/data";  // the web host mounts its browser-backed folder here
#else
    // XDG asks that a relative $XDG_DATA_HOME be ignored.
    std::string xdg = FromEnvironment("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return xdg + "/fulcrum";
    return HomeFolder() + "/.local/share/fulcrum";
#endif
}

// Empty where the data folder is the state folder too.
std::string DefaultStatePath() {
#ifdef __EMSCRIPTEN__
    return "";
#else
    if (!PathOverride().empty() || !FromEnvironment("FULCRUM_DATA_DIR").empty()) return "";
    // XDG asks that a relative $XDG_STATE_HOME be ignored.
    std::string xdg = FromEnvironment("XDG_STATE_HOME");
    if (!xdg.empty() && xdg.front() == '/') return xdg + "/fulcrum";
    return HomeFolder() + "/.local/state/fulcrum";
#endif
}

// Every folder is reported at most once, however often the game saves into it.
void ReportUnusableFolder(const std::string& dir, int error) {
    static EngineValue<std::set<std::string>> reported;
    if (!reported->insert(dir).second) return;
    Log::Error("Cannot use the data folder " + dir + " (" + std::strerror(error) +
               "); progress is kept in memory only");
}

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string KindOf(mode_t mode) {
    if (S_ISREG(mode)) return "";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a regular file";
}

// A data file that is something else would block the start for ever (a FIFO) or read garbage
// (a device): it is never read, and the caller's line names it (Problem).
void RefuseNonRegular(mode_t mode) { errno = S_ISDIR(mode) ? EISDIR : EINVAL; }

bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced is no failure of the write.
void SyncFolder(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

std::string Storage::PersistentDataPath() {
    std::string dir = PathOverride();
    if (dir.empty()) dir = FromEnvironment("FULCRUM_DATA_DIR");
    if (dir.empty()) dir = DefaultDataPath();
    if (!CreateDirectories(dir)) ReportUnusableFolder(dir, errno);
    return dir;
}

void Storage::SetPersistentDataPath(const std::string& dir) { PathOverride() = dir; }

std::string Storage::StatePath() {
    const std::string dir = DefaultStatePath();
    if (dir.empty()) return PersistentDataPath();
    static EngineValue<std::set<std::string>> reported;
    if (!CreateDirectories(dir) && reported->insert(dir).second)
        Log::Error("Cannot use the state folder " + dir + " (" + std::strerror(errno) +
                   "); session records and analytics are not kept");
    return dir;
}

std::string Storage::NonRegularKind(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return "";
    return KindOf(info.st_mode);
}

std::string Storage::Problem(const std::string& path, int error) {
    struct stat info {};
    std::string kind;
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) kind = KindOf(info.st_mode) + ", not a regular file";
    if (const std::string target = LinkTarget(path); !target.empty())
        return "it is a link to " + target + (kind.empty() ? ": " + std::string(std::strerror(error)) : ", which is " + kind);
    if (!kind.empty()) return "it is " + kind;
    return std::strerror(error);
}

bool Storage::ReadFile(const std::string& path, std::string& out) {
    // Non-blocking, so that opening a FIFO with no writer returns at once; a regular file reads
    // the same either way.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        RefuseNonRegular(info.st_mode);
        return false;
    }
    // Straight into the text, sized for the file as it is now, with a byte to spare: a read
    // that fills it means the file grew meanwhile, and the text grows until the end is read.
    std::string text(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)) + 1, '\0');
    std::size_t used = 0;
    while (true) {
        if (used == text.size()) text.resize(2 * text.size());
        ssize_t got = ::read(fd, text.data() + used, text.size() - used);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            int error = errno;
            ::close(fd);
            errno = error;
            return false;
        }
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
    }
    ::close(fd);
    text.resize(used);
    out = std::move(text);
    return true;
}

bool Storage::AppendLine(const std::string& path, const std::string& line) {
    if (!MayWrite()) return false;
    int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW,
                    0644);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        RefuseNonRegular(info.st_mode);
        return false;
    }
    std::string text = line;
    char last = '\n';
    // Read access only for this one byte: the end of the last line.
    if (info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n') text.insert(0, "\n");
    ssize_t written = -1;
    do {
        written = ::write(fd, text.data(), text.size());
    } while (written < 0 && errno == EINTR);
    int error = errno;
    bool ok = written == static_cast<ssize_t>(text.size());
    if (!ok && written > 0) {
        // A short append: the disk is full. The part that went in is taken back, unless another
        // writer appended after it meanwhile (its line would go too).
        struct stat after {};
        if (::fstat(fd, &after) == 0 && after.st_size == info.st_size + written) {
            [[maybe_unused]] int ignored = ::ftruncate(fd, info.st_size);
        }
    }
    if (!ok && written >= 0) error = ENOSPC;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        errno = error;
        return false;
    }
    return true;
}

bool Storage::WriteFileAtomic(const std::string& link, const std::string& text) {
    if (!MayWrite()) return false;
    // Through a link, the file it names is the one replaced.
    std::string path = link;
    if (!LinkTarget(link).empty()) {
        char* real = ::realpath(link.c_str(), nullptr);
        if (!real) return false;
        path = real;
        std::free(real);
    }
    std::string pattern = path + ".tmp.XXXXXX";
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    // mkostemp opens with O_CREAT | O_EXCL: a name that exists, a planted symbolic link included,
    // is never opened, and another name is drawn.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // The new file keeps the old one's permissions (a fresh temporary is private to its owner).
    if (struct stat old {}; ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(temp.data(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.data());
        errno = error;
        return false;
    }
    SyncFolder(FolderOf(path));
    Written(link);
    return true;
}

bool Storage::Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool Storage::MoveAside(const std::string& path, const std::string& newPath) {
    if (!MayWrite()) return false;
    if (std::rename(path.c_str(), newPath.c_str()) != 0) return false;
    Written(newPath);
    return true;
}

void Storage::SetWriteHook(WriteHook hook) { Hook() = std::move(hook); }

void Storage::RefuseWrites(bool refuse) { Refused() = refuse; }

bool Storage::CreateDirectories(const std::string& dir) {
    if (dir.empty()) {
        errno = ENOENT;
        return false;
    }
    if (IsFolder(dir)) return true;
    for (std::size_t slash = dir.find('/', 1); ; slash = dir.find('/', slash + 1)) {
        std::string part = dir.substr(0, slash);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    if (IsFolder(dir)) return true;
    errno = ENOTDIR;
    return false;
}

}  // namespace Platform
