/*
 * Lets screen tests press buttons and read labels by object name. A press finds the drawn button,
 * queues a touch at its centre and runs frames, so it takes the input path rather than calling a
 * handler. Labels are searched for below the open windows' transforms. The language is shared
 * static state, so it is reset around every test.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localization/LocalizationSystem.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/CanvasSystem.h"
#include "screens/UIController.h"
#include "tests/support/GameFixture.h"
#include "windows/Window.h"
#include "windows/WindowManager.h"

// The real game scene in English, pressed by button name as the driver does.
class ScreensFixture : public GameFixture {
protected:
    // English is set before the test body boots the scene. HudPhaseButtonsTest also calls TearDown
    // and SetUp in mid-test, so the pair must stay repeatable.
    void SetUp() override {
        GameFixture::SetUp();
        Localization::LocalizationSystem::Reset();
        Localization::LocalizationSystem::SetLanguage(Localization::LocalizationSystem::Language::English);
    }
    void TearDown() override {
        GameFixture::TearDown();
        Localization::LocalizationSystem::Reset();
    }

    Controllers::UIController& Hud() { return *Controllers::UIController::Instance(); }
    // The marker tells a missing label from an empty one, which DebriefingTest expects while the
    // window shows.
    std::string LevelText() { return Hud()._levelText ? Hud()._levelText->text : "<no label>"; }

    // The drawn button of that name, topmost first; null when none is drawn.
    const Platform::UiButtonInfo* Drawn(const std::string& name) {
        Platform::CanvasSystem::Current().CollectButtons(_buttons);
        for (auto it = _buttons.rbegin(); it != _buttons.rend(); ++it)
            if (it->button->Owner().Name() == name) return &*it;
        return nullptr;
    }
    void Press(const std::string& name) {
        const Platform::UiButtonInfo* b = Drawn(name);
        // A failed assert leaves only this method; the calling test runs on.
        ASSERT_NE(b, nullptr) << "no button " << name;
        const Platform::Vec2 at = b->screen.Center();
        engine->GetInput().QueueDown(at);
        Frame();
        engine->GetInput().QueueUp();
        Frame();
    }
    std::vector<std::string> OpenWindows() {
        std::vector<std::string> names;
        for (auto* w : Windows::WindowManager::Instance()->OpenWindows()) names.push_back(w->Owner().Name());
        return names;
    }
    Platform::Text* LabelIn(const std::string& window, const std::string& child) {
        for (auto* w : Windows::WindowManager::Instance()->OpenWindows()) {
            if (w->Owner().Name() != window) continue;
            if (Platform::Transform* t = FindBelow(w->GetTransform(), child))
                return t->Owner().GetComponent<Platform::Text>();
        }
        return nullptr;
    }

private:
    // A window's content sits on its frame: the first descendant of that name.
    static Platform::Transform* FindBelow(Platform::Transform& t, const std::string& name) {
        // Depth first: a match deep under the first child wins over a direct second child.
        for (Platform::Transform* c : t.Children()) {
            if (c->Owner().Name() == name) return c;
            if (Platform::Transform* deeper = FindBelow(*c, name)) return deeper;
        }
        return nullptr;
    }
    // A member because Drawn returns pointers into it; use them before the next Drawn call.
    std::vector<Platform::UiButtonInfo> _buttons;
};
