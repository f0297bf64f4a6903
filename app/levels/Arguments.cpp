/*
 * Splits a command line into its command, words and options, and converts text to numbers only
 * when the whole string parses.
 */
#include "app/levels/Arguments.h"

#include <cmath>
#include <cstdlib>

bool Arguments::Parse(int argc, char** argv, const std::set<std::string>& flags, const std::set<std::string>& valued,
                      Arguments& out) {
    if (argc < 2) return false;
    out.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--", 0) != 0) {
            out.words.push_back(arg);
        } else if (flags.count(arg)) {
            out.options[arg] = "";
        } else if (valued.count(arg) && i + 1 < argc) {
            // The next argument is taken whatever it looks like, so a value may itself start with
            // "--"; a repeated option keeps its last value.
            out.options[arg] = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

bool Arguments::Index(const std::string& text, long& out) {
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && end && *end == '\0' && out >= 0;
}

bool Arguments::Number(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The finite test turns away "inf", "nan" and overflows such as "1e999", which strtod itself
    // accepts.
    return !text.empty() && end && *end == '\0' && std::isfinite(out);
}
