#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engagement/RateAppController.h"
#include "monetization/CrossAdButton.h"
#include "monetization/CrossAdConfig.h"
#include "monetization/CrossAdsManager.h"
#include "persistence/DataController.h"
#include "platform/services/OpenUrl.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/CanvasSystem.h"
#include "support/GameFixture.h"

// The real game scene with the promotion manager switched to small test games.
class CrossAdsFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        DataController::CrossAdsRepeatCounter = 0;
        RateAppController::ResetForTests();
        Platform::OpenUrl::ClearOpened();
        games.push_back(MakeGame("Game A", "market://details?id=test.a"));
        games.push_back(MakeGame("Game B", "market://details?id=test.b"));
    }
    void TearDown() override {
        GameFixture::TearDown();
        DataController::CrossAdsRepeatCounter = 0;
    }

    static std::unique_ptr<CrossAds::CrossAdConfig> MakeGame(const std::string& title, const std::string& android) {
        auto game = std::make_unique<CrossAds::CrossAdConfig>();
        game->_uid = title;
        game->_gameTitle = title;
        game->_links = {{CrossAds::System::IOS, "https://ios.example/" + title},
                        {CrossAds::System::Android, android},
                        {CrossAds::System::Undefined, ""}};
        game->_videoClip.pieces = {Platform::Color::Rgb(0xFF0000), Platform::Color::Rgb(0x00FF00)};
        return game;
    }

    // Boots the scene and points the placed manager at the test games, starting with game 0.
    CrossAds::CrossAdsManager& BootWithGames(int startShow, int repeatAmount) {
        Boot();
        CrossAds::CrossAdsManager& m = *CrossAds::CrossAdsManager::Instance();
        m._crossAds.clear();
        for (auto& g : games) m._crossAds.push_back(g.get());
        m._startShow = startShow;
        m._repeatAmount = repeatAmount;
        m._currentAdsID = 0;
        m._animated = false;
        return m;
    }

    // What the win flow does for the promotion when level `fake` (as the player counts) is won.
    void Won(int fake) {
        Game().SetFakeLevel(fake);
        auto* m = CrossAds::CrossAdsManager::Instance();
        m->ClearCurrentAds();
        m->CreateCrossAd();
        Frame();
    }

    // The title on the button shown, or "" when there is none.
    std::string Shown() {
        CrossAds::CrossAdButton* b = CrossAds::CrossAdsManager::Instance()->CurrentButton();
        return b && b->_title ? b->_title->text : "";
    }

    // A tap on the centre of an interface object.
    void Tap(Platform::GameObject& object) {
        const Platform::Vec2 c = Platform::RectTransform::Of(object).ScreenRect().Center();
        engine->GetInput().QueueDown(c);
        Frame();
        engine->GetInput().QueueUp();
        Frame();
    }

    int Events(const std::string& name) {
        int n = 0;
        for (const auto& e : Platform::Analytics::SessionEvents()) n += e.name == name;
        return n;
    }

    std::vector<std::unique_ptr<CrossAds::CrossAdConfig>> games;
};
