#pragma once
#include <string>

namespace Platform {

// A program started from the build folder it was built in finds the checkout's assets and
// the atlas that folder baked through a small file CMake leaves at the build folder's top
// ("fulcrum-build-tree": the assets folder on its first line, the atlas on its second). The
// programs themselves name no folder of the machine that built them, so a build is the same
// bytes wherever its checkout sits.
class BuildTree {
public:
    std::string folder;     // the build folder; empty when this program is not in one
    std::string assets;
    std::string fontAtlas;

    // A file of the build folder, by its path there ("app/fulcrum").
    std::string InBuild(const std::string& path) const { return folder + "/" + path; }

    // Looked for from the running program's folder upwards, once per process.
    static const BuildTree& Find();
    // The same search from `folder` (tests).
    static BuildTree FindFrom(const std::string& folder);
    // The folder the running program is in; empty when the system does not say.
    static std::string ProgramFolder();

    static constexpr const char* FileName = "fulcrum-build-tree";
};

}  // namespace Platform
