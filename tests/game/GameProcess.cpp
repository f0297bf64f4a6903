/*
 * Runs a program as a child process, feeds its stdin one command line at a time and reads its
 * stdout back as lines or JSON. Start makes two pipes and spawns the child; Ask joins Send and
 * ReadLine, which share the pipe ends and the buffer of unread output. Finish closes the child's
 * stdin, waits for its exit code and resets the object. RunToEnd uses the same spawn and wait
 * steps without pipes.
 */
#include "game/GameProcess.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace GameTest {

namespace {

double Now() {
    using namespace std::chrono;
    // The steady clock keeps deadlines right when the system time is changed.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int Spawn(const std::vector<std::string>& args, const std::string& stderrPath, int stdinFd, int stdoutFd,
          int closeA, int closeB, const std::vector<std::string>& extraEnvironment = {}) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, stdinFd, 0);
    posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child must not hold the parent's pipe ends: with its own copy of the write end of its
    // stdin, it would never see end of input.
    if (closeA >= 0) posix_spawn_file_actions_addclose(&actions, closeA);
    if (closeB >= 0) posix_spawn_file_actions_addclose(&actions, closeB);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // An extra setting replaces the inherited one of that name (lookups take the first).
    auto overridden = [&](const char* entry) {
        for (const std::string& extra : extraEnvironment) {
            // The compared part includes the '=', so "LANG=C" replaces "LANG=en" (5 characters
            // compared) but leaves "LANGUAGE=en" alone.
            const std::size_t name = extra.find('=') + 1;
            if (std::string_view(entry).substr(0, name) == std::string_view(extra).substr(0, name)) return true;
        }
        return false;
    };
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (!overridden(*e)) env.push_back(*e);
    for (const std::string& e : extraEnvironment) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    pid_t pid = -1;
    // No PATH search happens here, so the first argument must be a path to the program. The
    // argument and environment pointers borrow from strings that outlive this call.
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Gives the exit code, or -1 when the child was ended by a signal or ran past the timeout.
int Wait(int pid, double timeoutSeconds) {
    const double end = Now() + timeoutSeconds;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Now() > end) {
            kill(pid, SIGKILL);
            // The killed child still has to be reaped, or it stays as a zombie.
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

GameProcess::~GameProcess() {
    if (_pid > 0) Finish(10);
}

bool GameProcess::Start(const std::vector<std::string>& args, const std::string& stderrPath,
                        const std::vector<std::string>& extraEnvironment) {
    int in[2], out[2];
    if (pipe(in) != 0) return false;
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return false;
    }
    _pid = Spawn(args, stderrPath, in[0], out[1], in[1], out[0], extraEnvironment);
    close(in[0]);
    // With the parent's copy of this write end open, reads would never report end of output after
    // the child exits.
    close(out[1]);
    _in = in[1];
    _out = out[0];
    if (_pid < 0) {
        close(_in);
        close(_out);
        _in = _out = -1;
        return false;
    }
    signal(SIGPIPE, SIG_IGN);  // a game that died must fail the test, not end it
    return true;
}

void GameProcess::Send(const std::string& command) {
    if (_in < 0) return;
    std::string line = command + "\n";
    [[maybe_unused]] ssize_t written = write(_in, line.data(), line.size());
}

// Bytes after the newline stay buffered for the next call, so one read may serve several lines. On
// a timeout or end of output a partial line stays in the buffer and the result is false.
bool GameProcess::ReadLine(std::string& line, double timeoutSeconds) {
    const double end = Now() + timeoutSeconds;
    while (true) {
        auto newline = _buffer.find('\n');
        if (newline != std::string::npos) {
            line = _buffer.substr(0, newline);
            _buffer.erase(0, newline + 1);
            return true;
        }
        double left = end - Now();
        if (left <= 0 || _out < 0) return false;
        pollfd p{_out, POLLIN, 0};
        // The added millisecond keeps a short remainder from becoming a zero wait: 0.0004 s left
        // gives 0 + 1 = 1 ms.
        if (poll(&p, 1, static_cast<int>(left * 1000) + 1) <= 0) return false;
        char chunk[4096];
        ssize_t n = read(_out, chunk, sizeof chunk);
        if (n <= 0) return false;
        _buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

// Null means no line came in time; a line that is not JSON gives a discarded value instead, which
// is not null.
nlohmann::json GameProcess::Ask(const std::string& command, double timeoutSeconds) {
    Send(command);
    std::string line;
    if (!ReadLine(line, timeoutSeconds)) return nullptr;
    return nlohmann::json::parse(line, nullptr, false);
}

int GameProcess::Finish(double timeoutSeconds) {
    // Closing stdin comes before the wait because a child reading commands until end of input
    // exits only then.
    if (_in >= 0) close(_in);
    _in = -1;
    int code = _pid > 0 ? Wait(_pid, timeoutSeconds) : -1;
    _pid = -1;
    if (_out >= 0) close(_out);
    _out = -1;
    return code;
}

void GameProcess::Signal(int signal) {
    if (_pid > 0) kill(_pid, signal);
}

int RunToEnd(const std::vector<std::string>& args, const std::string& stderrPath,
             const std::vector<std::string>& extraEnvironment, double timeoutSeconds) {
    // Opened for both reading and writing, since one descriptor serves as the child's stdin and
    // stdout.
    int devNull = open("/dev/null", O_RDWR);
    int pid = Spawn(args, stderrPath, devNull, devNull, -1, -1, extraEnvironment);
    close(devNull);
    return pid > 0 ? Wait(pid, timeoutSeconds) : -1;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace GameTest
