#include <gtest/gtest.h>

#include "persistence/DataController.h"
#include "persistence/DataConverter.h"
#include "persistence/PlayerSettings.h"
#include "persistence/SaveManager.h"
#include "tests/persistence/StoreFixture.h"

namespace {
using PlayerSettingsTest = StoreFixture;

// The settings and the progress make the one game record: its keys, in their order, as saves
// written before the settings became a record of their own; and a stored record gives its
// choices back whole.
TEST_F(PlayerSettingsTest, TheRecordOfTheSettingsWithTheProgressIsTheStoredGameRecord) {
    const PlayerSettings s{.musicOn = false, .soundOn = true, .vibrationOn = false, .pushEnabled = false,
                           .pushHour = 21, .language = "Russian"};
    DataController::SaveGame(s.WithProgress(4, 17));
    SaveManager::ResetForTests();  // from the file, not the store's memory
    const GameData stored = DataController::LoadGame();
    EXPECT_EQ(DataConverter::SerializeData(stored),
              "{\"currentLevel\":4,\"vibrationOn\":false,\"soundOn\":true,\"musicOn\":false,\"chestProgress\":0.0,"
              "\"fakeLevel\":17,\"pushEnabled\":false,\"pushHour\":21,\"localization\":\"Russian\"}");
    EXPECT_EQ(PlayerSettings::Of(stored), s);
}

TEST_F(PlayerSettingsTest, WithNothingStoredTheDefaultsOfANewRecordAreRead) {
    const PlayerSettings s = PlayerSettings::Of(DataController::LoadGame());
    EXPECT_EQ(s, PlayerSettings{});
    EXPECT_TRUE(s.musicOn && s.soundOn && s.vibrationOn && s.pushEnabled);
    EXPECT_EQ(s.pushHour, -1);
    EXPECT_EQ(s.language, "");
}
}  // namespace
