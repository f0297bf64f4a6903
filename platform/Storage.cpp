#include "platform/Storage.h"

#include <dirent.h>
#include <cstdio>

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

#include "platform/Log.h"

namespace Platform {
namespace {
std::string& PathOverride() {
    static std::string dir;
    return dir;
}

Storage::WriteHook& Hook() {
    static Storage::WriteHook hook;
    return hook;
}

void Written(const std::string& path) {
    if (Hook()) Hook()(path);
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

// Every folder is reported at most once, however often the game saves into it.
void ReportUnusableFolder(const std::string& dir, int error) {
    static std::set<std::string> reported;
    if (!reported.insert(dir).second) return;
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

bool Storage::ReadFile(const std::string& path, std::string& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return false;
    }
    std::string text;
    std::vector<char> buffer(16384);
    while (true) {
        ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            int error = errno;
            ::close(fd);
            errno = error;
            return false;
        }
        if (got == 0) break;
        text.append(buffer.data(), static_cast<std::size_t>(got));
    }
    ::close(fd);
    out = std::move(text);
    return true;
}

bool Storage::WriteFileAtomic(const std::string& path, const std::string& text) {
    std::string pattern = path + ".tmp.XXXXXX";
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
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
    Written(path);
    return true;
}

bool Storage::Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool Storage::MoveAside(const std::string& path, const std::string& newPath) {
    if (std::rename(path.c_str(), newPath.c_str()) != 0) return false;
    Written(newPath);
    return true;
}

void Storage::SetWriteHook(WriteHook hook) { Hook() = std::move(hook); }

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

namespace Platform {

int Storage::RemoveStaleTemporaries(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp.";
    DIR* d = opendir(dir.c_str());
    if (!d) return 0;
    int removed = 0;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            std::remove((dir + "/" + name).c_str()) == 0)
            ++removed;
    }
    closedir(d);
    return removed;
}

}  // namespace Platform
