#include <gtest/gtest.h>

#include "persistence/DataController.h"
#include "persistence/DataConverter.h"
#include "persistence/PlayerSettings.h"
#include "persistence/SaveManager.h"
#include "tests/persistence/StoreFixture.h"

namespace {
using PlayerSettingsTest = StoreFixture;

// The settings have a save of their own inside the game record: the progress stored beside them
// stays, and the record keeps its keys in their order.
TEST_F(PlayerSettingsTest, SavingTheSettingsKeepsTheStoredProgressAndTheRecordsKeys) {
    DataController::SaveGame(GameData{.currentLevel = 4, .fakeLevel = 17, .pushHour = 10, .localization = "English"});
    PlayerSettings s = PlayerSettings::Load();
    EXPECT_TRUE(s.musicOn);
    EXPECT_EQ(s.pushHour, 10);
    EXPECT_EQ(s.language, "English");

    s.musicOn = false;
    s.vibrationOn = false;
    s.pushEnabled = false;
    s.pushHour = 21;
    s.language = "Russian";
    s.Save();
    SaveManager::ResetForTests();  // from the file, not the store's memory
    const GameData stored = DataController::LoadGame();
    EXPECT_EQ(DataConverter::SerializeData(stored),
              "{\"currentLevel\":4,\"vibrationOn\":false,\"soundOn\":true,\"musicOn\":false,\"chestProgress\":0.0,"
              "\"fakeLevel\":17,\"pushEnabled\":false,\"pushHour\":21,\"localization\":\"Russian\"}");
    const PlayerSettings again = PlayerSettings::Load();
    EXPECT_FALSE(again.musicOn);
    EXPECT_EQ(again.language, "Russian");
}

TEST_F(PlayerSettingsTest, WithNothingStoredTheDefaultsOfANewRecordAreRead) {
    const PlayerSettings s = PlayerSettings::Load();
    EXPECT_TRUE(s.musicOn && s.soundOn && s.vibrationOn && s.pushEnabled);
    EXPECT_EQ(s.pushHour, -1);
    EXPECT_EQ(s.language, "");
}
}  // namespace
