#pragma once
#include <string>
#include <vector>

namespace Platform {

// Starts another program and lets it run on its own: no shell is involved (every argument
// reaches the program as it is, whatever characters it holds), the game does not wait for it
// to finish, and no zombie is left behind. Desktop only; elsewhere it always fails.
class DetachedProcess {
public:
    // argv[0] is the program: a path, or a name looked up on PATH. True once the program has
    // been started; false with a reason when it cannot be found or executed.
    static bool Spawn(const std::vector<std::string>& argv, std::string& error);

    // The executable argv[0] stands for: itself when it holds a '/', otherwise the first
    // executable file of that name on PATH; empty when there is none.
    static std::string Resolve(const std::string& program);
};

}  // namespace Platform
