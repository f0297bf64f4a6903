#pragma once
#include <string>
#include <vector>

#include "engagement/RateAppController.h"
#include "engagement/RateAppWindow.h"
#include "engagement/RateStarItem.h"
#include "persistence/DataController.h"
#include "persistence/SaveManagerSafe.h"
#include "platform/services/OpenUrl.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "support/GameFixture.h"
#include "windows/WindowManager.h"

// The real game scene, starting as a fresh run of the game.
class RateAppFixture : public GameFixture {
protected:
    static constexpr int ControllerDefault = 3;
    void SetUp() override {
        GameFixture::SetUp();
        RateAppController::ResetForTests();
        DataController::CrossAdsRepeatCounter = 0;
        Platform::OpenUrl::ClearOpened();
    }
    void TearDown() override {
        GameFixture::TearDown();
        RateAppController::ResetForTests();
    }

    // The counting rules are tested at the controller's own default of three wins; the scene's
    // choice for this game (the eighth win) is played in the rate scenario.
    void Boot(std::vector<Configs::LevelData> fixtures = {}) {
        GameFixture::Boot(std::move(fixtures));
        if (RateAppController* c = RateAppController::Instance()) c->_lvlAfterWhich = ControllerDefault;
    }

    // A level won through the real win flow, then the run over to the next level.
    void Win() {
        Game().ActivateWinState(false);
        Frame();
    }
    void WinAndRunOn() {
        Win();
        Wait(4);
    }

    RateAppWindow* Shown() {
        RateAppController* c = RateAppController::Instance();
        return c ? dynamic_cast<RateAppWindow*>(c->ShownWindow()) : nullptr;
    }
    // Opens the window as the third win of a run does, and lets it pop in.
    RateAppWindow& OpenWindow() {
        RateAppController::SetLvlPassed(3);
        RateAppWindow* w = Shown();
        EXPECT_NE(w, nullptr);
        Wait(0.4f);
        return *w;
    }
    // A person's tap on the centre of the interface object named `name`.
    void TapNamed(const std::string& name) {
        Platform::GameObject* object = engine->GetScene().Find(name);
        ASSERT_NE(object, nullptr) << name;
        const Platform::Vec2 c = Platform::RectTransform::Of(*object).ScreenRect().Center();
        engine->GetInput().QueueDown(c);
        Frame();
        engine->GetInput().QueueUp();
        Frame();
    }

    std::vector<const Platform::Analytics::Event*> RateEvents() {
        std::vector<const Platform::Analytics::Event*> out;
        for (const auto& e : Platform::Analytics::SessionEvents())
            if (e.name == "rate_app") out.push_back(&e);
        return out;
    }
    // "later" and "stars" of a rate_app event.
    static std::pair<std::string, int> Answer(const Platform::Analytics::Event& e) {
        return {std::get<std::string>(e.params.at(0).value), std::get<int>(e.params.at(1).value)};
    }

    static Platform::DateTime StoredOfferedAt() {
        return SaveManagerSafe::GetValue<Platform::DateTime>(RateAppController::OfferedAtKey, {1900, 1, 1});
    }
};
