#pragma once
#include <string>

namespace App::Game {

// The game's own flags, beyond the options it shares with the headless driver.
struct GameFlags {
    // Draw into an offscreen picture (no window, no display needed): runs the script or the
    // first second, writes the screenshot if one is asked for, and ends.
    bool headlessRender = false;
    // At the end, one JSON line on stderr with the median frame costs and the start-up time.
    bool frameStats = false;
    bool noVsync = false;
    bool version = false;  // --version: print the version and end
    bool help = false;     // --help, -h: print the help and end
};

// Takes the game's own flags out of argv (keeping the rest in order for ParseOptions).
void TakeGameFlags(int& argc, char** argv, GameFlags& flags);

// The command line's short usage, for a bad option.
std::string GameUsage();
// --help: what the game is, how to play it, every option, and where it keeps its files.
std::string GameHelp();
// --version: "fulcrum 0.1.0".
std::string GameVersion();

}  // namespace App::Game
