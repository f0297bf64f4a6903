#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/Storage.h"

namespace TestSupport {

// An empty folder of the test's own under the machine's temporary folder, removed with
// everything in it when the object goes. Some tests take the write bit away from it; it is
// given back first so that nothing is left behind.
class TempFolder {
public:
    explicit TempFolder(const std::string& purpose = "test") {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/fulcrum-" + purpose + "-XXXXXX";
        if (mkdtemp(pattern.data())) _path = pattern;
        EXPECT_FALSE(_path.empty()) << "no temporary folder could be made for " << purpose;
    }
    ~TempFolder() {
        if (_path.empty()) return;
        std::error_code ignored;
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return _path; }
    std::string File(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

// A temporary folder that is the game's persistent data folder while it lives.
class DataFolder : public TempFolder {
public:
    explicit DataFolder(const std::string& purpose = "data") : TempFolder(purpose) {
        Platform::Storage::SetPersistentDataPath(Path());
    }
    ~DataFolder() { Platform::Storage::SetPersistentDataPath(""); }
};

}  // namespace TestSupport
