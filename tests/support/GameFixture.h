#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "engagement/RateAppController.h"
#include "content/GameScene.h"
#include "foundation/ConfigLibrary.h"
#include "foundation/Vibration.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelConfig.h"
#include "gameplay/SphereController.h"
#include "gameplay/StickTrigger.h"
#include "persistence/SaveManager.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Storage.h"
#include "platform/services/Analytics.h"
#include "platform/services/Vibrator.h"
#include "support/TempFolder.h"

// The real game scene in a fresh engine, with its own data folder, a fixed clock and a seeded
// random source. Levels can be swapped for small fixtures before the first frame.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder.emplace("game");
        dir = folder->Path();
        // The save store, the config library, the texts, the analytics session, the vibrator's
        // counts, the rate prompt's counter and the player's switches are the engine's own: the
        // fresh engine of Boot starts them anew, and they go with it.
        Platform::Random::Seed(7);
        // The clock every engine of the test starts from (one that sets its own keeps it).
        Platform::Clock::Set({2026, 12, 23, 15, 0, 0});
    }

    void TearDown() override {
        engine.reset();
        Platform::Clock::UseRealTime();
        folder.reset();
    }

    // Builds the scene; with fixtures, the controller plays those levels instead.
    void Boot(std::vector<Configs::LevelData> fixtures = {}) {
        engine = std::make_unique<Platform::Engine>();
        engine->SetScreenSize(1080, 1920);
        std::string error;
        ASSERT_TRUE(Content::Boot(*engine, error)) << error;
        if (!fixtures.empty()) {
            levels.clear();
            for (auto& data : fixtures)
                levels.push_back(std::make_unique<Configs::LevelConfig>(
                    data, [](const std::string& n) { return Content::GameContent::Get().Prototype(n); }));
            // The controller holds plain pointers, so the configs stay owned by `levels`. The swap
            // comes after the content has booted, when the controller exists, and before the first
            // frame runs.
            Game()._levels.clear();
            for (auto& l : levels) Game()._levels.push_back(l.get());
        }
        Frame();
    }

    Controllers::GameController& Game() { return *Controllers::GameController::Instance(); }
    void Frame() { engine->Frame(1.0f / 60.0f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Rounds to the nearest whole frame: 0.33 s is 19.8, so 20 frames.
    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

    Platform::Vec2 ScreenOf(Platform::Vec3 world) {
        Platform::Vec3 s = Platform::Camera::Main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    Platform::Vec2 StickPoint(int slot) {
        // The offset is in the stick's own space, so the point follows the plank as it tilts; ask
        // for it again after a move.
        Controllers::StickTrigger* s = Game().StickOfSlot(slot);
        return ScreenOf(s->GetTransform().TransformPoint(s->_offset));
    }
    Platform::Vec2 TopPoint(Controllers::SphereController& sphere) {
        // Needs a sphere that has its stick set.
        return ScreenOf(sphere._stick->GetTransform().TransformPoint(sphere._stick->_offset));
    }
    Platform::Vec2 SpherePoint(Controllers::SphereController& sphere) {
        return ScreenOf(sphere.GetTransform().Position());
    }
    // A person's drag: press, move over a few frames, rest, release.
    void Drag(Platform::Vec2 from, Platform::Vec2 to, int frames = 18) {
        auto& input = engine->GetInput();
        input.QueueDown(from);
        Frame();
        for (int i = 1; i <= frames; ++i) {
            // The pointer arrives three frames early and rests there: with 18 frames, k reaches 1
            // at the 15th. `frames` must be above 3, or the divisor is zero or negative. Press and
            // release add a frame each, 20 in all.
            float k = std::min(1.0f, static_cast<float>(i) / static_cast<float>(frames - 3));
            input.QueueMove({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k});
            Frame();
        }
        input.QueueUp();
        Frame();
    }
    // Drags player sphere `index` onto a plank slot and waits for the glue and the tilt.
    void Place(int index, int slot) {
        // Both points are worked out before the press, from where things stand now. The index is
        // not checked against the number of spheres.
        Drag(SpherePoint(*Game().Spheres()[static_cast<std::size_t>(index)]), StickPoint(slot));
        Wait(1.3f);
    }

    static Configs::LevelData Level(std::vector<Configs::BallOnLevelData> spheres,
                                    std::vector<Configs::BallOnLevelData> disbalance = {},
                                    std::vector<bool> sticks = {true, true, true, true, true, true, true}) {
        Configs::LevelData d;
        d.uid = "fixture";
        d.spheres = std::move(spheres);
        // Follows from the list, so a fixture cannot have the flag and the spheres disagree.
        d.disbalanced = !disbalance.empty();
        d.disbalancedSpheres = std::move(disbalance);
        d.sticks = std::move(sticks);
        return d;
    }

    std::optional<TestSupport::DataFolder> folder;
    std::string dir;
    std::unique_ptr<Platform::Engine> engine;
    // Owns the fixture levels the controller points to; they outlive the engine, which TearDown
    // resets first.
    std::vector<std::unique_ptr<Configs::LevelConfig>> levels;
    Platform::LogCapture log;
};
