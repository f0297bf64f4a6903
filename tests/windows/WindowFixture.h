/*
 * Gives the window tests an engine they step by hand in fixed steps. MakeTemplate builds
 * prototypes whose flags a test picks through Look, Manager opens copies of them, and Frame, Wait
 * and Tap move the engine on at 60 steps a second. Count and Copies then read the outcome from the
 * captured log and the scene's object list. Timers and animations advance only with frames, so a
 * test must step the engine before it checks them.
 */
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "windows/Window.h"
#include "windows/WindowManager.h"

// An engine with a main canvas on a 1080x1920 screen and window templates made to order.
// Every template is a 600x400 window centred on the canvas with its panel on a child, as the
// game's own templates are.
struct WindowFixture : ::testing::Test {
    struct Look {
        bool closePanel = true;
        bool unique = false;
        bool darkBackground = true;
        float scale = 1;
    };

    Platform::Engine engine;
    // Bound from engine, which must therefore be declared first.
    Platform::Scene& scene = engine.GetScene();
    Platform::GameObject* canvasObject = nullptr;
    Platform::LogCapture log;
    std::deque<Platform::Template> templates;  // objects point into it: must not move

    WindowFixture() {
        canvasObject = scene.CreateObject("MainCanvas");
        canvasObject->SetTag(Platform::Canvas::MainCanvasTag);
        canvasObject->AddComponent<Platform::Canvas>();
    }

    template <class W = Windows::Window>
    W* MakeTemplate(const std::string& name, Look look = {}) {
        // The builder is stored and outlives this call, so it holds its own copies of name and
        // look.
        templates.push_back({name, [name, look](Platform::Scene& s) {
                                 Platform::GameObject* root = s.CreateObject(name);
                                 auto& rect = Platform::RectTransform::Of(*root);
                                 rect.sizeDelta = {600, 400};
                                 root->GetTransform().SetLocalScale(Platform::Vec3::One() * look.scale);
                                 W* w = root->AddComponent<W>();
                                 w->_closePanel = look.closePanel;
                                 w->_uniqueWindow = look.unique;
                                 w->_useDarkBackground = look.darkBackground;
                                 Platform::GameObject* panel = s.CreateObject("Panel", &root->GetTransform());
                                 Platform::RectTransform::Of(*panel).Stretch();
                                 panel->AddComponent<Platform::Image>();
                                 return root;
                             }});
        // The result is the component on the prototype, to be passed to Open as a template; it is
        // not a window on screen.
        return scene.CreatePrototype(templates.back())->GetComponent<W>();
    }

    Windows::WindowManager& Manager() { return *Windows::WindowManager::Instance(); }
    void Frame() { engine.Frame(1.0f / 60.0f); }
    void Wait(float seconds) {
        // Rounds to the nearest whole frame: 0.95 s gives 57 frames, 1.05 s gives 63.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) Frame();
    }
    // Press and release fall in separate frames, so a tap moves time on by two frames.
    void Tap(Platform::Vec2 p) {
        engine.GetInput().QueueDown(p);
        Frame();
        engine.GetInput().QueueUp();
        Frame();
    }
    int Count(Platform::Log::Level level, const std::string& part) const {
        int n = 0;
        for (const auto& line : log.Lines())
            if (line.level == level && line.text.find(part) != std::string::npos) ++n;
        return n;
    }
    // Live copies of a template (prototypes excluded).
    int Copies(const std::string& name) const {
        int n = 0;
        // An object whose destruction is pending is skipped, though it is still in the scene's
        // list.
        for (const auto& o : scene.Objects())
            if (o->Name() == name && !o->IsDestroying()) ++n;
        return n;
    }
};
