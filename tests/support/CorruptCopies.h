/*
 * Lists the copies kept beside a data file by reading its folder, splitting each matching name
 * into stamp and repeat number and sorting on the two.
 */
#pragma once
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

// The set-aside copies of a broken data file (`path.corrupt`, `path.corrupt.STAMP[-N]`), oldest
// first, as full paths.
inline std::vector<std::string> CorruptCopies(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    const std::string base = file.filename().string() + ".corrupt";
    std::vector<std::tuple<std::string, long, std::string>> found;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list, not an exception.
    for (const auto& entry : fs::directory_iterator(file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name == base) {
            // An empty stamp sorts before any other.
            found.emplace_back("", 0, entry.path().string());
        } else if (name.rfind(base + ".", 0) == 0) {
            std::string stamp = name.substr(base.size() + 1);
            long repeat = 1;
            // A 15-character stamp may carry "-N". N is compared as a number, so 10 follows 2.
            if (stamp.size() > 16 && stamp[15] == '-') {
                repeat = std::strtol(stamp.c_str() + 16, nullptr, 10);
                stamp.resize(15);
            }
            found.emplace_back(stamp, repeat, entry.path().string());
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    for (const auto& copy : found) paths.push_back(std::get<2>(copy));
    return paths;
}
