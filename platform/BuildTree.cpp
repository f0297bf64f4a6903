#include "platform/BuildTree.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/Storage.h"

namespace Platform {
namespace {
// The line that starts at `from`, without its line end (a string stream would bring the
// library's whole locale machinery into the web build for these two lines).
std::string NextLine(const std::string& text, std::size_t from) {
    const std::size_t end = text.find('\n', from);
    return text.substr(from, end == std::string::npos ? std::string::npos : end - from);
}
}  // namespace

std::string BuildTree::ProgramFolder() {
#ifdef __EMSCRIPTEN__
    return {};
#else
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return {};
    self[n] = '\0';
    return std::filesystem::path(self).parent_path().string();
#endif
}

BuildTree BuildTree::FindFrom(const std::string& folder) {
    BuildTree tree;
    if (folder.empty()) return tree;
    // A build folder sits a few levels above its programs (build/debug/app/fulcrum); the
    // search stops well before it could wander over the whole file system.
    std::filesystem::path dir(folder);
    for (int depth = 0; depth < 6 && !dir.empty(); ++depth) {
        std::string text;
        if (Storage::ReadFile((dir / FileName).string(), text)) {
            tree.folder = dir.string();
            tree.assets = NextLine(text, 0);
            tree.fontAtlas = NextLine(text, std::min(text.size(), tree.assets.size() + 1));
            return tree;
        }
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    return tree;
}

const BuildTree& BuildTree::Find() {
#ifdef __EMSCRIPTEN__
    static const BuildTree tree;  // a page is never in a build folder
#else
    static const BuildTree tree = FindFrom(ProgramFolder());
#endif
    return tree;
}

}  // namespace Platform
