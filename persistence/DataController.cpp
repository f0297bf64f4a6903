#include "persistence/DataController.h"

#include <cerrno>
#include <cstring>

#include "persistence/DataConverter.h"
#include "persistence/SaveManager.h"
#include "platform/Log.h"
#include "platform/Storage.h"

void DataController::SaveGame(int currentLevel, int fakeLevel, float chestProgress, bool vibrationOn,
                              bool musicOn, bool soundOn, bool pushEnabled, int pushHour,
                              const std::string& localization) {
    SaveGame(GameData{.currentLevel = currentLevel,
                      .vibrationOn = vibrationOn,
                      .soundOn = soundOn,
                      .musicOn = musicOn,
                      .chestProgress = chestProgress,
                      .fakeLevel = fakeLevel,
                      .pushEnabled = pushEnabled,
                      .pushHour = pushHour,
                      .localization = localization});
}

void DataController::SaveGame(const GameData& data) {
    SaveManager::Add(GameDataKey, DataConverter::SerializeData(data));
    Platform::Log::Info("Game Saved");
}

namespace {
// A record that cannot be read would be replaced by a new one at the next save, and the progress
// it held lost: the save file as it is is kept aside first (once for the same text, with one
// error line), so the record can still be mended by hand.
void KeepUnreadableRecord(const char* key) {
    const std::string& path = SaveManager::JsonPath();
    std::string text;
    std::string aside;
    bool written = false;
    if (!path.empty() && Platform::Storage::ReadFile(path, text))
        aside = Platform::Storage::KeepCorruptCopyOf(path, text, &written);
    if (!aside.empty() && !written) return;  // kept already
    if (!aside.empty()) {
        Platform::Log::Error(path + ": the \"" + key + "\" record cannot be read; the file was kept as " + aside +
                             " and the game goes on from a new record");
    } else {
        Platform::Log::Error(path + ": the \"" + key + "\" record cannot be read, and no copy of the file could be kept (" +
                             std::strerror(errno) + "); the game goes on from a new record");
    }
}
}  // namespace

GameData DataController::LoadGame() {
    if (!SaveManager::HasKey(GameDataKey)) return GameData{};
    std::optional<GameData> record = DataConverter::TryLoadData<GameData>(SaveManager::GetStringValue(GameDataKey));
    if (!record) {
        KeepUnreadableRecord(GameDataKey);
        return GameData{};
    }
    return *record;
}

void DataController::SaveCustomization(const CustomizationData& data) {
    SaveManager::Add(SkinDataKey, DataConverter::SerializeData(data));
}

std::optional<CustomizationData> DataController::LoadCustomization() {
    if (!SaveManager::HasKey(SkinDataKey)) return std::nullopt;
    std::optional<CustomizationData> record =
        DataConverter::TryLoadData<CustomizationData>(SaveManager::GetStringValue(SkinDataKey));
    if (!record) KeepUnreadableRecord(SkinDataKey);
    return record;
}
