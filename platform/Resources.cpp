#include "platform/Resources.h"

#include <cstdlib>

#include "platform/Storage.h"

#ifndef FULCRUM_ASSETS_DIR
#define FULCRUM_ASSETS_DIR "assets"
#endif

namespace Platform {
namespace {
std::string& RootOverride() {
    static std::string root;
    return root;
}
// Plain reads: the web build carries no iostreams.
bool ReadFile(const std::string& path, std::string& out) { return Storage::ReadFile(path, out); }
}  // namespace

void Resources::SetRoot(const std::string& root) { RootOverride() = root; }

std::string Resources::Root() {
    if (!RootOverride().empty()) return RootOverride();
    if (const char* env = std::getenv("FULCRUM_ASSETS"); env && *env) return env;
    return FULCRUM_ASSETS_DIR;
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
