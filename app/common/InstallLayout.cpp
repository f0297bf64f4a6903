/*
 * Chooses the assets folder and the font atlas: the installed data folder if it holds an assets
 * folder, otherwise the places the build tree and the resources give.
 */
#include "app/common/InstallLayout.h"

#include <cstdlib>
#include <filesystem>

#include "platform/BuildTree.h"
#include "platform/Resources.h"

// The installed data folder seen from the installed program's folder ("../share/games/fulcrum").
#ifndef FULCRUM_DATA_FROM_PROGRAM
#define FULCRUM_DATA_FROM_PROGRAM "../share/games/fulcrum"
#endif

namespace App {

InstallLayout InstallLayout::Find() {
    InstallLayout layout;
    std::error_code ec;
    const std::string program = Platform::BuildTree::ProgramFolder();
    const std::filesystem::path installed =
        program.empty() ? std::filesystem::path()
                        : (std::filesystem::path(program) / FULCRUM_DATA_FROM_PROGRAM).lexically_normal();
    // The error_code overload reports a missing or unreadable folder as false instead of throwing,
    // so the search falls through to the build tree.
    if (!installed.empty() && std::filesystem::is_directory(installed / "assets", ec)) {
        layout.assets = (installed / "assets").string();
        layout.fontAtlas = (installed / "fonts.atlas").string();
    } else {
        layout.assets = Platform::Resources::Root();
        layout.fontAtlas = Platform::BuildTree::Find().fontAtlas;
        if (layout.fontAtlas.empty()) layout.fontAtlas = "fonts.atlas";
    }
    // Overrides the assets only; the atlas stays where it was found above.
    if (const char* env = std::getenv("FULCRUM_ASSETS"); env && *env) layout.assets = env;
    return layout;
}

}  // namespace App
