/*
 * Gives the interface tests a running engine, helpers that build objects on its canvas and helpers
 * that play the pointer. Pointer helpers queue an event and run a frame, so its effect can be
 * checked as soon as they return. Object helpers build on each other: Place sets the rectangle,
 * Panel adds an image and ButtonAt adds a button with an optional counter.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/CanvasSystem.h"

// An engine with one screen-filling canvas on a 1080x1920 screen (one canvas unit per pixel),
// and the pointer driven frame by frame as the host would.
struct UiFixture : ::testing::Test {
    // Must stay the first member: the references below are initialised from it in declaration
    // order.
    Platform::Engine engine;
    Platform::Scene& scene = engine.GetScene();
    Platform::Input& input = engine.GetInput();
    Platform::CanvasSystem& ui = Platform::CanvasSystem::Current();
    Platform::GameObject* canvasObject = nullptr;
    Platform::Canvas* canvas = nullptr;

    UiFixture() {
        canvasObject = scene.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Platform::Canvas>();
    }

    // A rectangle anchored at its parent's top-left corner: x, y, width, height in canvas units.
    Platform::GameObject* Place(Platform::GameObject* parent, const std::string& name, Platform::Rect r) {
        Platform::GameObject* o = scene.CreateObject(name, &parent->GetTransform());
        auto& rt = Platform::RectTransform::Of(*o);
        rt.SetAnchors({0, 0}, {0, 0});
        rt.pivot = {0, 0};
        rt.anchoredPosition = {r.x, r.y};
        rt.sizeDelta = {r.width, r.height};
        return o;
    }
    // The image gives the object something to draw and to press.
    Platform::GameObject* Panel(Platform::GameObject* parent, const std::string& name, Platform::Rect r) {
        Platform::GameObject* o = Place(parent, name, r);
        o->AddComponent<Platform::Image>();
        return o;
    }
    // The listener keeps the raw clicks pointer, so the counter must outlive the button. Pass null
    // when the count does not matter.
    Platform::Button* ButtonAt(Platform::GameObject* parent, const std::string& name, Platform::Rect r, int* clicks) {
        Platform::Button* b = Panel(parent, name, r)->AddComponent<Platform::Button>();
        if (clicks) b->OnClick.Subscribe([clicks] { ++*clicks; });
        return b;
    }

    void Frame() { engine.Frame(1.0f / 60.0f); }
    void Down(Platform::Vec2 p) {
        input.QueueDown(p);
        Frame();
    }
    void Move(Platform::Vec2 p) {
        input.QueueMove(p);
        Frame();
    }
    void Up() {
        input.QueueUp();
        Frame();
    }
    // Takes two frames, one for the press and one for the release.
    void Tap(Platform::Vec2 p) {
        Down(p);
        Up();
    }
    // Names of the objects under a point, topmost first.
    std::vector<std::string> HitNames(Platform::Vec2 p) {
        std::vector<Platform::GameObject*> hits;
        ui.RaycastAll(p, hits);
        std::vector<std::string> names;
        for (auto* h : hits) names.push_back(h->Name());
        return names;
    }
};

// Inline because several test files include this header.
inline void ExpectRectNear(const Platform::Rect& actual, const Platform::Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}
