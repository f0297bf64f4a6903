#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/TweenManager.h"

// An engine driven in 1/60 s frames, with a log of which callback ran on which frame
// (frame 1 is the first frame run after the set-up).
struct TweenFixture : ::testing::Test {
    static constexpr float Step = 1.0f / 60.0f;

    Platform::Engine engine;
    Platform::Scene& scene = engine.GetScene();
    int frame = 0;
    std::vector<std::string> calls;

    void Frames(int count, float dt = Step) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            engine.Frame(dt);
        }
    }
    std::function<void()> Note(std::string name) {
        return [this, name] { calls.push_back(name + "@" + std::to_string(frame)); };
    }
    Platform::GameObject& Object(const char* name, Platform::Vec3 position = {}) {
        Platform::GameObject* o = scene.CreateObject(name);
        o->GetTransform().SetPosition(position);
        return *o;
    }
    float X(Platform::GameObject& o) { return o.GetTransform().Position().x; }
};
