/*
 * Splits the command line between the game's own switches and everything else, and builds the
 * usage, help and version texts as strings. The switches are only noted in the caller's struct;
 * nothing here prints or ends the program. The help text is put together from the version and
 * usage texts, so those two have one source each. The option names in the texts are typed by hand,
 * apart from the comparisons that recognise the switches, so a new switch has to be added in both
 * places.
 */
#include "app/game/GameFlags.h"

#include <string_view>

#include "app/common/ProgramInfo.h"

namespace App::Game {

// Compacts argv in place: a recognised word sets its flag and is dropped, any other word moves
// down to the next free slot. Matching is on the whole word, so "--no-vsync=1" stays in argv.
// Flags are only ever set to true, so a repeated switch changes nothing and the caller's other
// values remain.
void TakeGameFlags(int& argc, char** argv, GameFlags& flags) {
    // Starts at 1 so the program name keeps its place. It never passes i, so no word is
    // overwritten before it has been read.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--headless-render")
            flags.headlessRender = true;
        else if (arg == "--frame-stats")
            flags.frameStats = true;
        else if (arg == "--no-vsync")
            flags.noVsync = true;
        else if (arg == "--version")
            flags.version = true;
        else if (arg == "--help" || arg == "-h")
            flags.help = true;
        else
            argv[kept++] = argv[i];
    }
    // Keeps the rule that argv ends in a null pointer. For "fulcrum --seed 7 --no-vsync
    // --verbose", argc is 5 and kept ends at 4: slot 3 now holds "--verbose" and slot 4 becomes
    // the null.
    argv[kept] = nullptr;
    argc = kept;
}

std::string GameUsage() {
    return "usage: fulcrum [--data-dir DIR] [--size WxH] [--script FILE] [--screenshot FILE.png]\n"
           "               [--seed N] [--now ISO-8601] [--lang CODE] [--record FILE] [--no-record]\n"
           "               [--verbose] [--headless-render] [--frame-stats] [--no-vsync] [--no-lock]\n"
           "               [--version] [--help]\n";
}

// The version comes first as a std::string, which lets + join the literals after it.
std::string GameHelp() {
    return GameVersion() + ": a balance puzzle. Drag the weighted spheres onto the plank's sticks (or onto\n"
           "each other) until both arms carry weight and their turning moments are equal.\n\n" +
           GameUsage() +
           "\n"
           "  --data-dir DIR     keep progress in DIR (default: $XDG_DATA_HOME/fulcrum,\n"
           "                     else ~/.local/share/fulcrum), and the session records and\n"
           "                     analytics with it\n"
           "  --size WxH         the window's size in pixels (default 540x960)\n"
           "  --lang CODE        the device language to start in, e.g. de or ru_RU\n"
           "  --seed N           the random seed (default: a fresh one, written in the session)\n"
           "  --now ISO-8601     start the clock at this local time, e.g. 2026-12-24T18:00:00\n"
           "  --script FILE      play FILE's driver commands in the window; besides them,\n"
           "                     'screenshot FILE.png' writes the current frame, 'uirect NAME' prints\n"
           "                     the screen rectangle of the active object NAME, 'window' prints the\n"
           "                     window's place and sizes, 'mouse on|off' lets the window's mouse\n"
           "                     play during the script, and 'play SECONDS' plays at the real rate\n"
           "                     with the window's mouse\n"
           "  --screenshot FILE  write the first second's picture (or the script's last) to FILE.png\n"
           "  --headless-render  draw offscreen, with no window and no display\n"
           "  --record FILE      write this session's record to FILE\n"
           "  --no-record        keep no record of this session\n"
           "  --frame-stats      print the drawing's median frame costs at the end\n"
           "  --no-vsync         do not wait for the display's refresh\n"
           "  --verbose          print every log line\n"
           "  --no-lock          play without the data folder's lock (only one copy of the game\n"
           "                     may use a data folder; a second one says so and ends)\n"
           "  --version          print the version and end\n"
           "  --help, -h         print this help and end\n"
           "\n"
           "Every session is recorded in STATE/sessions (the last few are kept), where STATE is\n"
           "$XDG_STATE_HOME/fulcrum, else ~/.local/state/fulcrum (with --data-dir, DIR); the\n"
           "analytics events go to STATE/analytics.jsonl (up to 1 MiB, and one older file). When\n"
           "the game reports an error or stops unexpectedly, the session is kept there as a bug\n"
           "report and its path is printed: 'fulcrum-sim --replay FILE' plays it back. Records an\n"
           "earlier version left in the data folder move to STATE on the first start.\n";
}

std::string GameVersion() { return ProgramVersion("fulcrum"); }

}  // namespace App::Game
