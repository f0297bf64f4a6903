/*
 * Finds the game's data by looking from the running program's own path for an installed tree, and
 * falls back to the build's assets when that folder is not there.
 */
#include "app/common/InstallLayout.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/Resources.h"

namespace App {

std::string InstallLayout::ProgramFolder() {
    char self[4096];
    // readlink adds no terminator, so one byte is held back for it.
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return {};
    self[n] = '\0';
    return std::filesystem::path(self).parent_path().string();
}

InstallLayout InstallLayout::Find() {
    InstallLayout layout;
    std::error_code ec;
    const std::string program = ProgramFolder();
    // For /usr/bin/fulcrum the program folder is /usr/bin, its parent /usr, and the result
    // /usr/share/games/fulcrum.
    const std::string installed =
        program.empty() ? std::string()
                        : (std::filesystem::path(program).parent_path() / "share/games/fulcrum").string();
    if (!installed.empty() && std::filesystem::is_directory(installed + "/assets", ec)) {
        layout.assets = installed + "/assets";
        layout.fontAtlas = installed + "/fonts.atlas";
    } else {
        layout.assets = Platform::Resources::Root();
#ifdef FULCRUM_FONT_ATLAS
        layout.fontAtlas = FULCRUM_FONT_ATLAS;
#else
        layout.fontAtlas = program + "/../assets/fonts.atlas";
#endif
    }
    // Replaces the assets folder alone; the atlas chosen above stays.
    if (const char* env = std::getenv("FULCRUM_ASSETS"); env && *env) layout.assets = env;
    return layout;
}

}  // namespace App
