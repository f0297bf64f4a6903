/*
 * Plays real levels and opens the real shop, then checks that coins, saved record and the runner's
 * look agree. Each test boots the game, drives it with placed spheres, button presses and waited
 * frames, and reads the outcome from the customization controller, from the JSON record in the
 * save store and from the runner's body parts in the scene. A skin change puts a new runner object
 * in place of the old one, so the runner has to be looked up again after each change.
 */
#include <string>

#include <nlohmann/json.hpp>

#include "content/Authoring.h"
#include "content/SkinCatalog.h"
#include "customization/CustomizationController.h"
#include "customization/ShopWindow.h"
#include "gameplay/HumanController.h"
#include "persistence/DataController.h"
#include "platform/Animation.h"
#include "platform/MeshRenderer.h"
#include "platform/services/AdMediationSimulated.h"
#include "tests/screens/ScreensFixture.h"

using namespace Platform;
using Customization::CustomizationController;

namespace {

class SkinsInGame : public ScreensFixture {
protected:
    CustomizationController& Skins() { return *CustomizationController::Instance(); }
    nlohmann::json Record() {
        // With nothing stored this gives a JSON null, so a caller can test is_object() before it
        // reads a field.
        if (!SaveManager::HasKey(DataController::SkinDataKey)) return nullptr;
        return nlohmann::json::parse(SaveManager::GetStringValue(DataController::SkinDataKey));
    }
    // Level 0 won by play: one sphere on each arm at equal moments.
    void WinFirstLevel() {
        Place(0, 1);
        Place(1, 5);
        // The wait outlasts the camera's travel by two seconds, because the caller reads the new
        // level id straight after.
        Wait(Content::Authoring::CameraTimer + 2);
    }
    Controllers::HumanController* Runner() { return Game()._character; }
    Color Chest(Controllers::HumanController& runner) {
        // The look is read from the built body, not from the controller, so a skin that was
        // selected but never put on is noticed. A missing part yields a default colour instead of
        // a null dereference.
        Transform* torso = runner.GetTransform().Find("Torso");
        Transform* chest = torso ? torso->Find("Chest") : nullptr;
        return chest ? chest->Owner().GetComponent<MeshRenderer>()->color : Color{};
    }
    // The cap counts as worn when a child of that name hangs under the head; a missing torso or
    // head reads as no cap.
    bool HasCap(Controllers::HumanController& runner) {
        Transform* torso = runner.GetTransform().Find("Torso");
        Transform* head = torso ? torso->Find("Head") : nullptr;
        return head && head->Find("Cap");
    }
};

}  // namespace

TEST_F(SkinsInGame, AWonLevelEarnsCoinsSavedWithTheSkinsAndASkippedOneEarnsNone) {
    Boot();
    EXPECT_EQ(Skins().Coins(), 0);
    WinFirstLevel();
    ASSERT_EQ(Game().LevelId(), 1);
    EXPECT_EQ(Skins().Coins(), CustomizationController::CoinsPerWin);
    ASSERT_TRUE(Record().is_object());
    EXPECT_EQ(Record()["coins"], CustomizationController::CoinsPerWin);
    // The record has one entry for each skin of the catalog, though nothing has been bought yet.
    EXPECT_EQ(Record()["items"].size(), Content::SkinLooks().size());

    Game().ActivateSkipLvl();  // what a watched skip video does
    Wait(Content::Authoring::CameraTimer + 3);
    ASSERT_EQ(Game().LevelId(), 2);
    EXPECT_EQ(Skins().Coins(), CustomizationController::CoinsPerWin);
    EXPECT_EQ(Record()["coins"], CustomizationController::CoinsPerWin);
}

TEST_F(SkinsInGame, TheShopVideoEarnsCoinsShownAtOnceInTheOpenShop) {
    Boot();
    Press("ShopButton");
    Wait(0.4f);
    ASSERT_EQ(OpenWindows(), std::vector<std::string>{"ShopWindow"});
    auto* shop = dynamic_cast<Customization::ShopWindow*>(Windows::WindowManager::Instance()->OpenWindows().front());
    ASSERT_NE(shop, nullptr);
    // The label is kept across the video, so the later checks read the same open shop and not one
    // that was opened again.
    Text* coins = shop->_coins.Get();
    EXPECT_EQ(coins->text, "0");

    Press("ShopVideoButton");
    AdMediationSimulated* ads = AdMediationSimulated::Current();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(ads->IsVideoShowing());
    EXPECT_EQ(ads->ShownPlacement(), "SkinWindowVideo");
    ASSERT_TRUE(ads->WatchToEnd());
    Wait(0.2f);
    EXPECT_EQ(Skins().Coins(), CustomizationController::VideoCoins);
    EXPECT_EQ(coins->text, std::to_string(CustomizationController::VideoCoins));
    EXPECT_EQ(Record()["coins"], CustomizationController::VideoCoins);

    // A second video from the same shop pays once more, not twice.
    Press("ShopVideoButton");
    ASSERT_TRUE(ads->WatchToEnd());
    Wait(0.2f);
    // Were the reward handler subscribed again by the second press, the total here would be three
    // rewards, not two.
    EXPECT_EQ(Skins().Coins(), 2 * CustomizationController::VideoCoins);
}

TEST_F(SkinsInGame, TheRunnerWearsTheSelectedSkinAndChangesWhenItStandsStill) {
    Boot();
    Controllers::HumanController* first = Runner();
    ASSERT_NE(first, nullptr);
    // The raw pointer serves only for comparing addresses once the runner is replaced; this
    // reference is what can tell that the object is gone.
    const Ref<Controllers::HumanController> firstRef(first);
    const auto& looks = Content::SkinLooks();
    EXPECT_EQ(Chest(*first), looks[0].look.body);
    const Vec3 start = first->GetTransform().Position();

    Skins().SelectSkin(3);
    Frame();
    Controllers::HumanController* dressed = Runner();
    ASSERT_NE(dressed, nullptr);
    EXPECT_NE(dressed, first);
    EXPECT_EQ(Chest(*dressed), looks[3].look.body);
    EXPECT_EQ(HasCap(*dressed), looks[3].look.cap);
    EXPECT_EQ(dressed->GetTransform().Position(), start);
    Frame();
    // The reference is read one frame after the swap was seen, which gives the removal of the old
    // runner time to finish.
    EXPECT_FALSE(firstRef) << "the old runner is gone";

    // Chosen while the runner crosses to the next level: it changes once it has arrived.
    Place(0, 1);
    Drag(SpherePoint(*Game().Spheres()[1]), StickPoint(5));
    Wait(2.0f);  // the run has begun
    ASSERT_TRUE(Runner()->_anim->IsPlaying("run"));
    Skins().SelectSkin(2);
    Wait(0.5f);
    EXPECT_EQ(Runner(), dressed) << "not in the middle of the run";
    Wait(Content::Authoring::CameraTimer + 1);
    ASSERT_NE(Runner(), dressed);
    EXPECT_EQ(Chest(*Runner()), looks[2].look.body);
    // One level's run moves the runner by Distance along x, so the new runner must stand there and
    // not at the place where the skin was chosen.
    EXPECT_NEAR(Runner()->GetTransform().Position().x, start.x + Content::Authoring::Distance, 0.01f)
        << "dressed where the run ended";

    // The next start of the game builds the runner in the saved skin.
    engine.reset();
    // With the store and the config library emptied, the choice of skin 2 can reach the new run
    // only through the save file.
    SaveManager::ResetForTests();
    CoreConfigs::Configs::ConfigLibrary::ResetForTests();
    Boot();
    EXPECT_EQ(Chest(*Runner()), looks[2].look.body);
}
