#pragma once
#include <cstdlib>
#include <optional>
#include <string>

#include "localization/LocalizationSystem.h"
#include "persistence/DataController.h"
#include "persistence/SaveManager.h"
#include "platform/Storage.h"
#include "platform/services/OpenUrl.h"
#include "screens/SettingsWindow.h"
#include "tests/screens/ScreensFixture.h"

// The device's language as the desktop reads it, set for one test and put back after.
class DeviceLocale {
public:
    explicit DeviceLocale(const char* lang) {
        for (int i = 0; i < 4; ++i) {
            const char* v = std::getenv(Names[i]);
            _saved[i] = v ? std::optional<std::string>(v) : std::nullopt;
            unsetenv(Names[i]);
        }
        setenv("LANG", lang, 1);
    }
    ~DeviceLocale() {
        for (int i = 0; i < 4; ++i) {
            if (_saved[i])
                setenv(Names[i], _saved[i]->c_str(), 1);
            else
                unsetenv(Names[i]);
        }
    }
    DeviceLocale(const DeviceLocale&) = delete;
    DeviceLocale& operator=(const DeviceLocale&) = delete;

private:
    static constexpr const char* Names[4] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> _saved[4];
};

// The real game on an English device, the language chosen as the game chooses it on a first
// run; counts the rewrites of the save file.
class SettingsFixture : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        Localization::LocalizationSystem::Reset();  // the game's own language source decides
        Platform::OpenUrl::SetRecordOnly(true);
        Platform::OpenUrl::ClearOpened();
        Platform::Storage::SetWriteHook([this](const std::string& path) {
            if (path.ends_with(SaveManager::FileName)) ++saveWrites;
        });
    }
    void TearDown() override {
        Platform::Storage::SetWriteHook({});
        Platform::OpenUrl::ClearOpened();
        ScreensFixture::TearDown();
    }

    // Opens the settings from the HUD and waits for the pop-in.
    UIManager::SettingsWindow& OpenSettings() {
        Press("SettingsButton");
        Wait(0.4f);
        UIManager::SettingsWindow* window = Settings();
        EXPECT_NE(window, nullptr) << "the settings window is not open";
        return *window;
    }
    UIManager::SettingsWindow* Settings() {
        for (auto* w : Windows::WindowManager::Instance()->OpenWindows())
            if (auto* settings = dynamic_cast<UIManager::SettingsWindow*>(w)) return settings;
        return nullptr;
    }
    // The game record as the file on disk holds it, not as memory does.
    GameData SavedOnDisk() {
        SaveManager::ResetForTests();
        return DataController::LoadGame();
    }

    int saveWrites = 0;
    DeviceLocale locale{"en_US.UTF-8"};
};
