#include "persistence/DataController.h"

#include "persistence/DataConverter.h"
#include "persistence/SaveManager.h"
#include "platform/Log.h"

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

GameData DataController::LoadGame() {
    if (!SaveManager::HasKey(GameDataKey)) return GameData{};
    return DataConverter::LoadData<GameData>(SaveManager::GetStringValue(GameDataKey));
}

void DataController::SaveCustomization(const CustomizationData& data) {
    SaveManager::Add(SkinDataKey, DataConverter::SerializeData(data));
}

std::optional<CustomizationData> DataController::LoadCustomization() {
    if (!SaveManager::HasKey(SkinDataKey)) return std::nullopt;
    return DataConverter::TryLoadData<CustomizationData>(SaveManager::GetStringValue(SkinDataKey));
}
