#pragma once
#include <cstdio>
#include <string>
#include <string_view>

// --help and --version, answered alike by every program of the project: on stdout, with exit
// status 0, before anything else is looked at (the manual pages are made from these texts).
namespace App {

// "NAME 0.1.0", and a word when this build plays no sound.
inline std::string ProgramVersion(std::string_view name) {
    std::string text = std::string(name) + " " + FULCRUM_VERSION;
#ifdef FULCRUM_WITHOUT_SOUND
    text += " (built without sound)";
#endif
    return text;
}

// True, with the text printed, when any word of the command line asks for the help (--help,
// -h) or the version (--version); the program then ends with 0. The help wins over the version.
inline bool AnswerHelpOrVersion(int argc, char** argv, std::string_view name, std::string_view help) {
    bool wantsHelp = false, wantsVersion = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        wantsHelp = wantsHelp || word == "--help" || word == "-h";
        wantsVersion = wantsVersion || word == "--version";
    }
    if (!wantsHelp && !wantsVersion) return false;
    const std::string text = wantsHelp ? std::string(help) : ProgramVersion(name) + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    return true;
}

}  // namespace App
