#pragma once
#include <string>

namespace App::Game {

// The small window a second copy of the game shows when another one holds the data folder: the
// message and nothing else, until it is closed or half a minute passes.
// Without a display the caller's log line is all there is. `fontAtlas`: the baked font;
// `screenshot`: when given, the window's first picture is written there and it closes.
void ShowFolderInUse(const std::string& message, const std::string& fontAtlas, const std::string& screenshot);

}  // namespace App::Game
