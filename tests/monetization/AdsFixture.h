/*
 * Builds a small world for ad tests: a simulated provider, an engine whose scene has a main
 * canvas, a pop-up prototype and the ad coordinator, plus counters on the coordinator's events.
 * SetUp installs the provider before the engine and coordinator are made, and TearDown takes
 * things down in the reverse order. In between, tests advance time with Frame and Wait and press
 * buttons through the engine's input queue, so a tap takes the same route as a player's. Analytics
 * and language are global state and are reset for each test.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "localization/LocalizationSystem.h"
#include "monetization/AdMediationManager.h"
#include "monetization/AdWrapper.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Storage.h"
#include "platform/Template.h"
#include "platform/services/AdMediationOverlay.h"
#include "platform/services/AdMediationSimulated.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/CanvasSystem.h"
#include "support/TempFolder.h"
#include "windows/PopUpNotifyWindow.h"
#include "windows/WindowManager.h"

// Counts raises of the ad coordinator's events and "watched_ad" analytics events.
struct RewardCounts {
    int doubling = 0, skinCoins = 0, skipLevel = 0, skipAdReward = 0;

    // The handlers keep a pointer to this object, so it must stay where it is for as long as the
    // coordinator can raise events.
    void Watch(Advertising::AdWrapper& ads) {
        ads.DoublingRewards.Subscribe([this] { ++doubling; });
        ads.SkinWindowAdCoins.Subscribe([this] { ++skinCoins; });
        ads.SkipLevel.Subscribe([this] { ++skipLevel; });
        ads.SkipAdReward.Subscribe([this] { ++skipAdReward; });
    }
    // Leaves `skipAdReward` out of the sum; a test that cares about it reads that field itself.
    int Rewards() const { return doubling + skinCoins + skipLevel; }
};

// The "watched_ad" events of the session, as their placement parameter.
inline std::vector<std::string> WatchedAdPlacements() {
    std::vector<std::string> placements;
    for (const auto& e : Platform::Analytics::SessionEvents()) {
        if (e.name != "watched_ad") continue;
        EXPECT_EQ(e.params.size(), 2u);
        // EXPECT_EQ records a failure but lets the code run on, so this skip is what prevents
        // indexing parameters that are not there.
        if (e.params.size() != 2) continue;
        EXPECT_EQ(e.params[0].key, "success");
        EXPECT_EQ(std::get<std::string>(e.params[0].value), "true");
        EXPECT_EQ(e.params[1].key, "placement");
        placements.push_back(std::get<std::string>(e.params[1].value));
    }
    return placements;
}

// A fresh simulated ad provider answering "available", and an engine with a main canvas, a
// notification pop-up template and the ad coordinator placed as the game scene places it.
class AdsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder.emplace("ads");
        dir = folder->Path();
        Platform::Analytics::ResetSession();
        Localization::LocalizationSystem::Reset();
        auto provider = std::make_unique<Platform::AdMediationSimulated>(Platform::AdMediationSettings{});
        // Taken before the move below empties the unique_ptr. Install receives the ownership, and
        // `ads` is just a view for the tests, to be used until TearDown installs null.
        ads = provider.get();
        Platform::AdMediation::Install(std::move(provider));

        engine = std::make_unique<Platform::Engine>();
        Platform::Scene& scene = engine->GetScene();
        Platform::GameObject* canvas = scene.CreateObject("MainCanvas");
        canvas->SetTag(Platform::Canvas::MainCanvasTag);
        canvas->AddComponent<Platform::Canvas>();
        // The recipe gives the window a text child stretched over it and links that text to
        // `_notifyTmp`, so the window has a label to write its notice into.
        popUpTemplate = {"PopUpNotifyWindow", [](Platform::Scene& s) {
                             Platform::GameObject* root = s.CreateObject("PopUpNotifyWindow");
                             Platform::RectTransform::Of(*root).sizeDelta = {600, 400};
                             auto* window = root->AddComponent<Windows::PopUpNotifyWindow>();
                             Platform::GameObject* text = s.CreateObject("NotifyText", &root->GetTransform());
                             Platform::RectTransform::Of(*text).Stretch();
                             window->_notifyTmp.Reset(text->AddComponent<Platform::Text>());
                             return root;
                         }};
        Platform::GameObject* prototype = scene.CreatePrototype(popUpTemplate);

        Platform::GameObject* wrapperObject = scene.CreateObject("AdWrapper");
        // The object is inactive while the component is added and its window reference is filled
        // in. Activating it last means that the wrapper is complete when it becomes active; keep
        // this order when adding more references.
        wrapperObject->SetActive(false);
        wrapper = wrapperObject->AddComponent<Advertising::AdWrapper>();
        wrapper->_popUpNotifyWindow.Reset(prototype->GetComponent<Windows::Window>());
        wrapperObject->SetActive(true);
        counts.Watch(*wrapper);
        manager = Advertising::AdMediationManager::Instance();
    }

    void TearDown() override {
        // The scene and its components go while the provider is still installed; swapping this
        // with the next line would leave them alive without it. The folder goes last.
        engine.reset();
        Platform::AdMediation::Install(nullptr);
        Localization::LocalizationSystem::Reset();
        folder.reset();
    }

    // Long enough for a shown video's countdown to run out.
    static float Countdown() { return Platform::AdMediationSimulated::DefaultVideoSeconds + 0.05f; }
    void Frame() { engine->Frame(1.0f / 60.0f); }
    void Wait(float seconds) {
        // Adding a half before the cast rounds to the nearest frame instead of down: 0.6 s gives
        // 36 frames even if the float product falls a hair short of 36.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) Frame();
    }
    // A person's tap at the centre of the drawn button named `name`; false when none is drawn.
    bool TapButton(const std::string& name) {
        std::vector<Platform::UiButtonInfo> buttons;
        Platform::CanvasSystem::Current().CollectButtons(buttons);
        // Searched from the end, so of two buttons with the same name the one collected later is
        // tapped.
        for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
            if (it->button->Owner().Name() != name) continue;
            const Platform::Vec2 at = it->screen.Center();
            // Press and release are handled in separate frames, so a tap advances time by two
            // frames, about 0.03 s. The result true says that the tap was sent, not that the
            // button accepted it.
            engine->GetInput().QueueDown(at);
            Frame();
            engine->GetInput().QueueUp();
            Frame();
            return true;
        }
        return false;
    }
    std::vector<Windows::Window*> OpenWindows() { return Windows::WindowManager::Instance()->OpenWindows(); }

    // Optional so that the folder is made in SetUp and removed at a chosen point in TearDown, not
    // along with the other members.
    std::optional<TestSupport::DataFolder> folder;
    std::string dir;
    Platform::LogCapture log;
    Platform::AdMediationSimulated* ads = nullptr;
    std::unique_ptr<Platform::Engine> engine;
    Platform::Template popUpTemplate;
    Advertising::AdWrapper* wrapper = nullptr;
    Advertising::AdMediationManager* manager = nullptr;
    RewardCounts counts;
};
