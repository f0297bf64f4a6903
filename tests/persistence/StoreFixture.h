#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "persistence/SaveManager.h"
#include "platform/Storage.h"
#include "support/TempFolder.h"

// Every test gets an empty data folder of its own and a store that has not loaded yet.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        _folder.emplace("persistence");
        _dir = _folder->Path();
        SaveManager::ResetForTests();
    }

    void TearDown() override {
        SaveManager::ResetForTests();
        _folder.reset();
    }

public:
    std::string Dir() const { return _dir; }
    std::string FilePath() const { return _dir + "/SettingsData.json"; }

    static std::string ReadText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void WriteText(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string FileText() const { return ReadText(FilePath()); }
    void SetFileText(const std::string& text) const { WriteText(FilePath(), text); }

    // The next store call reads the file again, as a new run of the game would.
    static void Restart() { SaveManager::ResetForTests(); }

private:
    std::optional<TestSupport::DataFolder> _folder;
    std::string _dir;
};
