#include "platform/BuildTree.h"

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "platform/Storage.h"

namespace Platform {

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
            std::istringstream lines(text);
            tree.folder = dir.string();
            std::getline(lines, tree.assets);
            std::getline(lines, tree.fontAtlas);
            return tree;
        }
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    return tree;
}

const BuildTree& BuildTree::Find() {
    static const BuildTree tree = FindFrom(ProgramFolder());
    return tree;
}

}  // namespace Platform
