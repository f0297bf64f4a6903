#pragma once
#include <string>

namespace App {

// Where the game finds what it ships. An installed game keeps its data beside its program, in
// PREFIX/share/games/fulcrum for PREFIX/bin/fulcrum, so it runs from any folder and from the
// desktop's menu; a game run from its build folder uses the build's assets and atlas.
struct InstallLayout {
    std::string assets;     // the folder of levels, tables and configs
    std::string fontAtlas;  // the baked glyph atlas

    // FULCRUM_ASSETS (the assets folder) still wins, as it does everywhere.
    static InstallLayout Find();
    // The folder this running program is in; empty when the system does not say.
    static std::string ProgramFolder();
};

}  // namespace App
