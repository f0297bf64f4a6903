#include <algorithm>
#include <string>

#include "customization/CustomizationController.h"
#include "foundation/ConfigLibrary.h"
#include "localization/LocalizationSystem.h"
#include "persistence/SaveManager.h"
#include "platform/Clock.h"
#include "platform/Resources.h"
#include "platform/services/OpenUrl.h"
#include "platform/services/ScreenReader.h"
#include "support/GameFixture.h"

using Localization::LocalizationSystem;

namespace {

// Two runs of the whole game, one after the other in one process, each on its own data folder:
// everything the first run changed (its save store and file, coins, bought skin, language, the
// clock it set, the addresses it opened, what it told the screen reader) stays with its engine,
// and the fixture resets nothing by hand between them.
class TwoEnginesTest : public GameFixture {};

bool Contains(const std::deque<std::string>& news, const std::string& text) {
    return std::find(news.begin(), news.end(), text) != news.end();
}

TEST_F(TwoEnginesTest, TheSecondRunSeesNothingOfTheFirst) {
    Boot();
    const std::string firstFile = SaveManager::JsonPath();
    ASSERT_EQ(firstFile, dir + "/" + SaveManager::FileName);
    auto* shop = Customization::CustomizationController::Instance();
    shop->AddCoins(500);
    ASSERT_TRUE(shop->CanBuy(1));
    shop->SelectSkin(1);
    ASSERT_EQ(shop->SelectedId(), 1);
    SaveManager::Add("first_run_only", 1);
    LocalizationSystem::SetLanguage(LocalizationSystem::Language::French);
    Platform::Clock::Set({2031, 5, 6, 7, 8, 9});
    Platform::OpenUrl::Open("https://example.org/first");
    Platform::ScreenReader::Announce("first run news");
    Frames(3);
    const CoreConfigs::Configs::ConfigLibrary* firstLibrary = CoreConfigs::Configs::ConfigLibrary::Instance();
    ASSERT_NE(firstLibrary, nullptr);
    const auto* firstContent = &Content::GameContent::Get();

    engine.reset();
    TestSupport::DataFolder second("second");
    Boot();

    EXPECT_EQ(SaveManager::JsonPath(), second.File(SaveManager::FileName)) << "the store follows the new run's folder";
    EXPECT_FALSE(SaveManager::HasKey("first_run_only"));
    auto* shopAgain = Customization::CustomizationController::Instance();
    EXPECT_EQ(shopAgain->Coins(), 0);
    EXPECT_EQ(shopAgain->SelectedId(), 0) << "the first skin, as on a first start";
    for (const auto& [id, skin] : shopAgain->SkinConfigs()) EXPECT_EQ(skin->Purchased(), id == 0) << "skin " << id;
    EXPECT_EQ(LocalizationSystem::CurrentLanguage(), LocalizationSystem::Language::English);
    EXPECT_EQ(Platform::Clock::Now().year, 2026) << "the clock the fixture set, not the one the first run set";
    EXPECT_TRUE(Platform::OpenUrl::Opened().empty());
    EXPECT_FALSE(Contains(Platform::ScreenReader::Announced(), "first run news"));
    EXPECT_TRUE(Platform::OpenUrl::RecordOnly()) << "what was set before any engine carries into each";
    const auto* library = CoreConfigs::Configs::ConfigLibrary::Instance();
    ASSERT_NE(library, nullptr);
    EXPECT_NE(library, firstLibrary);
    EXPECT_NE(&Content::GameContent::Get(), firstContent) << "each engine loads its own content";

    // The first run's file holds what it saved; the second run wrote none of it.
    engine.reset();
    std::string text;
    ASSERT_TRUE(Platform::Storage::ReadFile(firstFile, text));
    EXPECT_NE(text.find("first_run_only"), std::string::npos);
    ASSERT_TRUE(Platform::Storage::ReadFile(second.File(SaveManager::FileName), text));
    EXPECT_EQ(text.find("first_run_only"), std::string::npos);
}

}  // namespace
