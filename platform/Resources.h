#pragma once
#include <string>

namespace Platform {

// Text resources shipped in the assets folder, addressed by a path without
// extension ("Localization/Localization" finds assets/Localization/Localization.csv).
class Resources {
public:
    // Reads the resource; false (and out untouched) when no file matches.
    static bool LoadText(const std::string& path, std::string& out);
    static void SetRoot(const std::string& root);  // default: FULCRUM_ASSETS env, else the build's assets dir (BuildTree)
    static std::string Root();
};

}  // namespace Platform
