#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

// A command line of the level tool: the command, its words, and --name [value] options.
struct Arguments {
    std::string command;
    std::vector<std::string> words;
    std::map<std::string, std::string> options;  // "--json" -> "" for a switch

    // flags: options that take no value; valued: options that take one. Anything else starting
    // with "--" is refused.
    static bool Parse(int argc, char** argv, const std::set<std::string>& flags, const std::set<std::string>& valued,
                      Arguments& out);

    bool Has(const std::string& name) const { return options.count(name) != 0; }
    // A whole number >= 0; false when it is not one.
    static bool Index(const std::string& text, long& out);
    static bool Number(const std::string& text, double& out);
};
