/*
 * Starts a program through a double fork, so that it ends up with no tie to the caller. Spawn
 * resolves the program with Resolve and builds the argument array before forking. It then reaps
 * the short-lived middle process and waits on a pipe for the grandchild's verdict: end of file
 * means that exec succeeded, an errno value that it failed. On Windows and in the browser the
 * second half of the conditional supplies versions that only report failure.
 */
#include "platform/services/DetachedProcess.h"

#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#endif

namespace Platform {

#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
namespace {

bool IsExecutableFile(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

// Between fork and exec only async-signal-safe calls are made: everything that allocates is
// prepared before the first fork.
[[noreturn]] void RunGrandchild(const char* path, char* const* args, int reportFd) {
    const int devNull = open("/dev/null", O_RDWR);
    if (devNull >= 0) {
        // The headless driver answers on stdout: an opener's chatter must not reach it.
        dup2(devNull, STDIN_FILENO);
        // The standard error stream is left as inherited, so the program's complaints stay
        // visible.
        dup2(devNull, STDOUT_FILENO);
        // If the game ran with a standard stream closed, open may return 0, 1 or 2; closing that
        // number would close a stream just set up.
        if (devNull > STDERR_FILENO) close(devNull);
    }
    execv(path, args);
    const int code = errno;
    // Reached only when execv failed, as a successful exec does not return.
    ssize_t ignored = write(reportFd, &code, sizeof code);
    (void)ignored;
    // _exit skips the exit handlers and stdio buffers copied from the game, which exit would run
    // and flush a second time.
    _exit(127);
}

}  // namespace

std::string DetachedProcess::Resolve(const std::string& program) {
    if (program.empty()) return {};
    if (program.find('/') != std::string::npos) return IsExecutableFile(program) ? program : std::string();
    const char* pathEnv = std::getenv("PATH");
    // An unset PATH and an empty one both fall back to the usual folders.
    const std::string path = pathEnv && *pathEnv ? pathEnv : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // The comparison includes path.size() so that a trailing ':' still yields its empty last
    // entry: for "/bin:" the second round starts at 5, finds "" and tries the current folder.
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        std::string dir = path.substr(start, end - start);
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/" + program;
        if (IsExecutableFile(candidate)) return candidate;
        start = end + 1;
    }
    return {};
}

bool DetachedProcess::Spawn(const std::vector<std::string>& argv, std::string& error) {
    if (argv.empty()) {
        error = "no program given";
        return false;
    }
    const std::string path = Resolve(argv[0]);
    if (path.empty()) {
        error = "\"" + argv[0] + "\" was not found";
        return false;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow from argv, which outlives both forks. The program sees argv[0] as the
    // caller wrote it, while the resolved path is used only to find the file.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // The grandchild reports a failed exec through this pipe; a successful exec closes it.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        error = std::string("no pipe: ") + std::strerror(errno);
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        error = std::string("cannot fork: ") + std::strerror(errno);
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        // The middle process leaves at once, so the program is adopted by init, which reaps it.
        close(report[0]);
        // A new session keeps signals sent to the game's terminal or process group from reaching
        // the program.
        setsid();
        const pid_t grandchild = fork();
        if (grandchild == 0) RunGrandchild(path.c_str(), args.data(), report[1]);
        if (grandchild < 0) {
            const int code = errno;
            ssize_t ignored = write(report[1], &code, sizeof code);
            (void)ignored;
        }
        _exit(0);
    }
    // The parent must drop its own write end, or the read below would never see end of file after
    // a successful exec.
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int code = 0;
    ssize_t got = 0;
    do {
        got = read(report[0], &code, sizeof code);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    // A whole int arrives only from a failed fork or exec; zero bytes mean that exec closed the
    // last write end.
    if (got == static_cast<ssize_t>(sizeof code)) {
        error = "cannot start \"" + path + "\": " + std::strerror(code);
        return false;
    }
    return true;
}

#else

std::string DetachedProcess::Resolve(const std::string&) { return {}; }

bool DetachedProcess::Spawn(const std::vector<std::string>&, std::string& error) {
    error = "starting programs is not available here";
    return false;
}

#endif

}  // namespace Platform
