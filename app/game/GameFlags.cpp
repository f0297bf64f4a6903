#include "app/game/GameFlags.h"

#include <string_view>

namespace App::Game {

void TakeGameFlags(int& argc, char** argv, GameFlags& flags) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--headless-render")
            flags.headlessRender = true;
        else if (arg == "--frame-stats")
            flags.frameStats = true;
        else if (arg == "--no-vsync")
            flags.noVsync = true;
        else
            argv[kept++] = argv[i];
    }
    argv[kept] = nullptr;
    argc = kept;
}

std::string GameUsage() {
    return "usage: fulcrum [--data-dir DIR] [--size WxH] [--script FILE] [--screenshot FILE.png]\n"
           "               [--seed N] [--now ISO-8601] [--lang CODE] [--verbose] [--no-lock]\n"
           "               [--headless-render] [--frame-stats] [--no-vsync]\n"
           "  A script holds the driver's commands, played in the window; besides them,\n"
           "  'screenshot FILE.png' writes the current frame, 'uirect NAME' prints the\n"
           "  screen rectangle of the active object NAME, 'window' prints the window's place\n"
           "  and sizes, and 'mouse on|off' lets the window's mouse play during the script.\n";
}

}  // namespace App::Game
