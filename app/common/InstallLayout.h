#pragma once
#include <string>

namespace App {

// Where the game finds what it ships. An installed game keeps its data beside its program, in
// PREFIX/share/games/fulcrum for PREFIX/bin/fulcrum (the install's own folders, relative to
// each other), so it runs from any folder and from the desktop's menu; a game run from its
// build folder uses the checkout's assets and the atlas that build baked.
struct InstallLayout {
    std::string assets;     // the folder of levels, tables and configs
    std::string fontAtlas;  // the baked glyph atlas (its Chinese supplement lies beside it)

    // FULCRUM_ASSETS (the assets folder) still wins, as it does everywhere.
    static InstallLayout Find();
};

}  // namespace App
