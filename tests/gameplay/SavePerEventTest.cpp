#include "support/GameFixture.h"

#include <map>
#include <string>

#include "persistence/DataController.h"
#include "persistence/SaveManager.h"
#include "platform/Storage.h"

// A won level changes level, coins and statistics; the store must rewrite its file once for it,
// in the frame of the win, and what it wrote must be the level reached.
using SavePerEventTest = GameFixture;

TEST_F(SavePerEventTest, AWonLevelIsOneRewriteOfTheSaveInItsFrame) {
    Boot({Level({{"Sphere2", 1}, {"Sphere3", 1}}), Level({{"Sphere2", 1}, {"Sphere3", 1}})});
    Frames(2);
    std::map<long, int> writesPerFrame;
    Platform::Storage::SetWriteHook([&](const std::string& path) {
        if (path == SaveManager::JsonPath()) ++writesPerFrame[engine->Time().frameCount];
    });
    const int level = Game().LevelId();
    Place(0, 0);
    Place(1, 5);
    for (int i = 0; i < 120 && Game().LevelId() == level; ++i) Frame();
    Frames(2);
    Platform::Storage::SetWriteHook({});
    ASSERT_EQ(Game().LevelId(), level + 1) << "the placements won the level";

    ASSERT_FALSE(writesPerFrame.empty()) << "the win was saved";
    for (const auto& [frame, writes] : writesPerFrame) EXPECT_EQ(writes, 1) << "frame " << frame;
    SaveManager::ResetForTests();  // nothing is due any more: this reads the file as written
    EXPECT_EQ(DataController::LoadGame().currentLevel, level + 1);
}
