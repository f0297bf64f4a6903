/*
 * Builds the command line's two help texts as strings and leaves printing to the caller. The long
 * text embeds the short one between its introduction and the option list, so the synopsis is
 * written once and both texts show the same one. Nothing is generated from a table of options: a
 * new option has to be added by hand to the synopsis and to the list, and a default or range
 * changed elsewhere has to be changed in the wording here too.
 */
#include "app/sim/Help.h"

#include "app/common/ProgramInfo.h"

namespace App::Sim {

// The adjacent literals are joined into one at compile time, so each line needs its own \n. The
// leading spaces of the second and third lines match the width of "usage: fulcrum-sim ", which
// keeps the brackets aligned; a longer program name would need wider padding. The text ends in a
// newline, and SimHelp relies on that for its layout.
std::string SimUsage() {
    return "usage: fulcrum-sim [--data-dir DIR] [--seed N] [--now ISO-8601] [--lang CODE] [--screen WxH]\n"
           "                   [--script FILE] [--autoplay N] [--monkey N] [--record FILE] [--replay FILE] [--verbose]\n"
           "                   [--overwrite] [--no-lock] [--version] [--help]\n";
}

std::string SimHelp() {
    // The first piece starts with a colon because it continues the line that the version text
    // begins. SimUsage already ends its last line, so the lone "\n" after it makes the blank line
    // before "Options:". The plus signs stand only around the two calls; the long runs of literals
    // between them are a single string.
    return ProgramVersion("fulcrum-sim") +
           ": the Fulcrum balance puzzle without a window, played by commands, one per\n"
           "line, from standard input or a script. Every run with the same seed and clock plays the same.\n\n" +
           SimUsage() +
           "\n"
           "Options:\n"
           "  --data-dir DIR     keep progress, session records and analytics in DIR (default:\n"
           "                     progress in $XDG_DATA_HOME/fulcrum, else ~/.local/share/fulcrum;\n"
           "                     the rest in $XDG_STATE_HOME/fulcrum, else ~/.local/state/fulcrum)\n"
           "  --seed N           the random seed, 0 to 4294967295\n"
           "  --now ISO-8601     start the clock at this local time, e.g. 2026-12-24T18:00:00\n"
           "  --lang CODE        the device language to start in, e.g. de or zh_CN\n"
           "  --screen WxH       the screen's size in pixels (default 1080x1920)\n"
           "  --script FILE      read the commands from FILE instead of standard input\n"
           "  --autoplay N       let the bot play N levels; one summary line on standard output\n"
           "  --monkey N         play N random commands, checking the game's invariants after each\n"
           "                     (in a fresh data folder of its own unless --data-dir names one)\n"
           "  --record FILE      write the run down as a session that --replay plays back\n"
           "  --replay FILE      play a recorded session back, frame for frame\n"
           "  --overwrite        with --replay and --data-dir, let the replay write its start over\n"
           "                     the save already in that folder\n"
           "  --verbose          print every log line on standard error\n"
           "  --no-lock          play without the data folder's lock\n"
           "  --version          print the version and end\n"
           "  --help, -h         print this help and end\n"
           "\n"
           "Commands (blank lines and lines starting with # are skipped; screen points are pixels from\n"
           "the top left):\n"
           "  frames N           run N frames of 1/60 s\n"
           "  wait S             run frames for S seconds of game time\n"
           "  down X Y, move X Y, up\n"
           "                     the pointer, taking effect on the next frame\n"
           "  drag X1 Y1 X2 Y2 [S]\n"
           "                     press, move over S seconds (default 0.3), release\n"
           "  tap X Y            press and release\n"
           "  button NAME        tap the middle of the interface button named NAME\n"
           "  ads available|unavailable|capped\n"
           "                     how the simulated ads answer from now on\n"
           "  ads watch|close    watch the shown video to its end, or close it early\n"
           "  clock ISO-8601     set the local date-time\n"
           "  state              print the game's state as one line of JSON\n"
           "  quit               end (the end of the input ends too)\n"
           "\n"
           "A command that prints writes one JSON line on standard output; a bad one prints\n"
           "{\"error\": \"...\"} and the run goes on.\n"
           "\n"
           "Exit status: 0 when the run ended normally, 1 when the game could not start or the bot\n"
           "or the monkey found a fault, 2 for a bad command line or an unreadable file, 3 when another\n"
           "copy of the game holds the data folder.\n";
}

}  // namespace App::Sim
