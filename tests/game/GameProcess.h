#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace GameTest {

// The real game program, started with a command line and played through its script on stdin
// ("--script /dev/stdin"): commands go in one per line, printed answers come back one JSON line
// each. stderr goes to a file for the failure messages.
class GameProcess {
public:
    GameProcess() = default;
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // False when the program cannot be started.
    bool Start(const std::vector<std::string>& args, const std::string& stderrPath,
               const std::vector<std::string>& extraEnvironment = {});
    void Send(const std::string& command);
    // Sends a printing command and returns its answer; null after a timeout or the end of output.
    nlohmann::json Ask(const std::string& command, double timeoutSeconds = 120);
    // Ends the script and waits; the exit code, or -1 when it had to be killed.
    int Finish(double timeoutSeconds = 120);
    // Sends the program a signal (a crash, as the system delivers one).
    void Signal(int signal);

private:
    bool ReadLine(std::string& line, double timeoutSeconds);

    int _pid = -1;
    int _in = -1, _out = -1;
    std::string _buffer;
};

// Runs the program to its end with no script input, with these extra environment settings
// ("NAME=value"); the exit code (-1 when killed).
int RunToEnd(const std::vector<std::string>& args, const std::string& stderrPath,
             const std::vector<std::string>& extraEnvironment = {}, double timeoutSeconds = 120);

std::string ReadFile(const std::string& path);

}  // namespace GameTest
