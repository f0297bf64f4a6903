#include "platform/Resources.h"

#include <cstdlib>
#include <cerrno>

#include "platform/BuildTree.h"
#include "platform/EngineValue.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace Platform {
namespace {
// The current engine's, from the folder set before it was made.
std::string& RootOverride() {
    static EngineValue<std::string> root{{}, EngineStart::FromOutside};
    return root.Get();
}
// A shipped file that is missing is no news here (the next extension is tried); one that is
// there but is no regular file (a FIFO would block the start for ever) is named and refused.
bool ReadFile(const std::string& path, std::string& out) {
    if (Storage::ReadFile(path, out)) return true;
    const int error = errno;
    if (error != ENOENT && error != ENOTDIR)
        Log::Error("Cannot read " + path + " (" + Storage::Problem(path, error) + ")");
    return false;
}
}  // namespace

void Resources::SetRoot(const std::string& root) { RootOverride() = root; }

std::string Resources::Root() {
    if (!RootOverride().empty()) return RootOverride();
    if (const char* env = std::getenv("FULCRUM_ASSETS"); env && *env) return env;
    // A program in its build folder reads the checkout's assets; anything else, the folder
    // named "assets" where it runs.
    if (const std::string& built = BuildTree::Find().assets; !built.empty()) return built;
    return "assets";
}

bool Resources::LoadText(const std::string& path, std::string& out) {
    // Resource names never climb out of the assets folder.
    if (path.find("..") != std::string::npos) return false;
    const std::string base = Root() + "/" + path;
    for (const char* ext : {"", ".csv", ".json", ".txt"}) {
        if (ReadFile(base + ext, out)) return true;
    }
    return false;
}

}  // namespace Platform
