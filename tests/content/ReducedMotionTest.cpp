#include "support/GameFixture.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "gameplay/BombController.h"
#include "gameplay/LevelPhase.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "windows/WindowManager.h"

using namespace Platform;
using Configs::BallOnLevelData;

namespace {
// Under the left end: a three-step tilt reaches it (see BombTest).
constexpr Configs::LevelPoint EndBomb{-3.3f, 0.3f, 0};

// What one frame of a played level looks like from outside.
struct Look {
    std::string phase;
    float plank = 0;
    int windows = 0;
    bool operator==(const Look&) const = default;
};

struct Played {
    std::vector<Look> frames;
    float cameraTurn = 0;     // the largest angle between the camera's turn and its first one
    bool flashed = false;     // a bomb's flash showed, or the board's colour changed
    std::size_t particles = 0;  // the most live particles in one frame
};
}  // namespace

// Less motion leaves out the camera's shake and the flashes and calms the particles, while the
// level flow moves, tilts and waits exactly as with full motion, frame for frame.
class ReducedMotionTest : public GameFixture {
protected:
    Played Play(const Configs::LevelData& level, bool reduce, const std::vector<std::pair<int, int>>& moves) {
        // Each run from the same start: a fresh data folder, the same seed.
        engine.reset();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        SaveManager::ResetForTests();
        RateAppController::ResetForTests();
        Analytics::ResetSession();
        Random::Seed(7);
        Boot({level});
        engine->Screen().reduceMotion = reduce;
        Played run;
        const Quat camera = Camera::Main()->GetTransform().Rotation();
        Transform* board = Game().PlankTransform()->Find("Body")->Find("Board");
        const Color boardColor = board->Owner().GetComponent<MeshRenderer>()->color;
        auto watch = [&] {
            const auto& q = Camera::Main()->GetTransform().Rotation();
            const float dot = std::min(1.0f, std::abs(q.x * camera.x + q.y * camera.y + q.z * camera.z + q.w * camera.w));
            run.cameraTurn = std::max(run.cameraTurn, 2 * std::acos(dot) * Rad2Deg);
            std::size_t live = 0;
            for (const auto& object : engine->GetScene().Objects()) {
                if (!object->ActiveInHierarchy()) continue;
                if (const auto* p = object->GetComponent<ParticleSystem>()) live += p->Particles().size();
                if (object->Name() == "Flash") run.flashed = true;
            }
            if (!(board->Owner().GetComponent<MeshRenderer>()->color == boardColor)) run.flashed = true;
            run.particles = std::max(run.particles, live);
            run.frames.push_back({Controllers::LevelPhases::Name(Game().Phase()),
                                  Game().PlankTransform()->LocalEulerAngles().z,
                                  static_cast<int>(Windows::WindowManager::Instance()->OpenWindows().size())});
        };
        for (auto [sphere, slot] : moves) {
            Drag(SpherePoint(*Game().Spheres()[static_cast<std::size_t>(sphere)]), StickPoint(slot));
            for (int i = 0; i < 300; ++i) {
                Frame();
                watch();
            }
        }
        return run;
    }
};

TEST_F(ReducedMotionTest, TheSameFlowWithoutShakeOrFlashesAndWithCalmerParticles) {
    Configs::LevelData bomb = Level({{"Sphere6", 1}, {"Sphere1", 1}});
    bomb.hasBombs = true;
    bomb.bombPositions = {EndBomb};
    const struct {
        const char* name;
        Configs::LevelData level;
        std::vector<std::pair<int, int>> moves;
        const char* endPhase;
    } cases[] = {
        // 2 x 3 left against 3 x 2 right: balanced, won, on to the next level.
        {"win", Level({{"Sphere2", 1}, {"Sphere3", 1}}), {{0, 0}, {1, 5}}, "playing"},
        // 1 x 3 left arms the bomb, then 6 x 2 more tilts the plank into it.
        {"loss", bomb, {{1, 0}, {0, 1}}, "lost"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Played full = Play(c.level, false, c.moves);
        const Played calm = Play(c.level, true, c.moves);
        ASSERT_EQ(full.frames.back().phase, c.endPhase);
        EXPECT_TRUE(calm.frames == full.frames) << "every frame of the flow is the same";
        EXPECT_TRUE(full.flashed) << "full motion flashes (so the check below can fail)";
        EXPECT_FALSE(calm.flashed);
        EXPECT_GT(full.particles, 0u);
        EXPECT_GT(calm.particles, 0u) << "the particles still tell of it";
        EXPECT_LT(calm.particles * 2, full.particles) << "fewer of them";
        if (std::string(c.name) == "loss") {
            EXPECT_GT(full.cameraTurn, 0.3f) << "the blast shakes the camera";
            EXPECT_LT(calm.cameraTurn, 1e-3f) << "no shake";
        }
    }
}
