/*
 * Opens the built-in window templates on a real canvas and checks what a player would meet: the
 * right window class, buttons of a usable size inside the screen, and closing by button. The
 * fixture builds the scene, Open goes through the window manager, and Drawn and Press act on the
 * buttons the canvas system collects. Animations advance only through Wait, so a test has to wait
 * before it looks or presses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/WindowTemplates.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "screens/DebriefingWindow.h"
#include "windows/PopUpNotifyWindow.h"
#include "windows/Window.h"
#include "windows/WindowManager.h"

using namespace Platform;
using Content::WindowTemplates;

namespace {

struct TemplateScene : ::testing::Test {
    Engine engine;
    LogCapture log;

    // The canvas gets its tag and component before any window is opened, so that the windows have
    // a main canvas to open on.
    TemplateScene() {
        engine.SetScreenSize(1080, 1920);
        GameObject* canvas = engine.GetScene().CreateObject("MainCanvas");
        canvas->SetTag(Canvas::MainCanvasTag);
        canvas->AddComponent<Canvas>();
    }
    // Rounds to whole frames at 60 per second: 0.4 s gives 24 frames, and 1/60 s gives exactly
    // one.
    void Wait(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) engine.Frame(1.0f / 60);
    }
    Windows::Window* Open(const char* name) {
        return Windows::WindowManager::Instance()->Open(WindowTemplates::Get().Window(name), true, true);
    }
    // Searches from the back, so the button collected last wins when names repeat. The result
    // points into _buttons and holds only until the next call, which refills that list.
    const UiButtonInfo* Drawn(const std::string& name) {
        CanvasSystem::Current().CollectButtons(_buttons);
        for (auto it = _buttons.rbegin(); it != _buttons.rend(); ++it)
            if (it->button->Owner().Name() == name) return &*it;
        return nullptr;
    }
    // Press and release fall on separate frames, so the input system sees a button held and then
    // let go. The assertion leaves only this helper; the calling test runs on.
    void Press(const std::string& name) {
        const UiButtonInfo* b = Drawn(name);
        ASSERT_NE(b, nullptr) << name;
        engine.GetInput().QueueDown(b->screen.Center());
        Wait(1.0f / 60);
        engine.GetInput().QueueUp();
        Wait(1.0f / 60);
    }
    std::vector<UiButtonInfo> _buttons;
};

}  // namespace

TEST_F(TemplateScene, EveryWindowOpensOnTheCanvasWithItsNamedButtonsWithinTheScreen) {
    struct Case {
        const char* window;
        const char* button;
        bool closesByBackground;
    };
    const Case cases[] = {
        {WindowTemplates::Debriefing, "DebriefingRestartButton", false},
        {WindowTemplates::PopUp, "OkButton", true},
        {WindowTemplates::Settings, "CloseButton", true},
        {WindowTemplates::About, "CloseButton", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        Windows::Window* w = Open(c.window);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Owner().Name(), c.window);
        EXPECT_TRUE(w->_useDarkBackground);
        EXPECT_EQ(w->_closePanel, c.closesByBackground);
        // Gives the opening animation time to finish, since the sizes below are measured on
        // screen.
        Wait(0.4f);
        const UiButtonInfo* b = Drawn(c.button);
        ASSERT_NE(b, nullptr);
        EXPECT_GE(b->screen.width, 130);
        EXPECT_GE(b->screen.height, 130);
        EXPECT_GE(b->screen.x, 0);
        EXPECT_LE(b->screen.x + b->screen.width, 1080);
        // This call refills _buttons, so b must not be read after it.
        EXPECT_EQ(Drawn(std::string(c.window) + "_dark_background") != nullptr, c.closesByBackground)
            << "only a background that closes the window is a button";
        // Closes the window so the next case starts without it; the check avoids a second Close on
        // one already on its way out.
        if (!w->IsClosing()) w->Close();
        Wait(0.1f);
    }
}

TEST_F(TemplateScene, ButtonsOfThePlaceholderWindowsAndThePopUpCloseTheirWindow) {
    for (const auto& [window, button] : {std::pair{WindowTemplates::Settings, "CloseButton"},
                                         std::pair{WindowTemplates::About, "CloseButton"},
                                         std::pair{WindowTemplates::PopUp, "OkButton"}}) {
        SCOPED_TRACE(window);
        Open(window);
        Wait(0.4f);
        Press(button);
        EXPECT_TRUE(Windows::WindowManager::Instance()->OpenWindows().empty());
        Wait(0.1f);
    }
    // One press must lead to one close; a second attempt would have left this message in the log.
    EXPECT_EQ(log.CountContaining("already closing"), 0);
}

TEST_F(TemplateScene, TemplatesCarryTheirWindowKindsAndLabels) {
    // The cast gives null both for a window that did not open and for one of another class, so the
    // assertion covers both.
    auto* debriefing = dynamic_cast<UI::DebriefingWindow*>(Open(WindowTemplates::Debriefing));
    ASSERT_NE(debriefing, nullptr);
    EXPECT_TRUE(debriefing->_level && debriefing->_state);
    auto* popUp = dynamic_cast<Windows::PopUpNotifyWindow*>(Open(WindowTemplates::PopUp));
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(popUp->_notifyTmp);
}

TEST_F(TemplateScene, UnknownTemplateIsLoggedAndOpensNothing) {
    EXPECT_EQ(WindowTemplates::Get().Window("ShopWindowThatIsNotThere"), nullptr);
    EXPECT_TRUE(log.Has("No window template named \"ShopWindowThatIsNotThere\""));
    // Here the null template is passed on to the manager, which has to refuse it with its own
    // message and return null.
    EXPECT_EQ(Open("ShopWindowThatIsNotThere"), nullptr);
    EXPECT_TRUE(log.Has("template is missing"));
}
