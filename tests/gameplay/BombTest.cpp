#include "support/GameFixture.h"

#include <algorithm>

#include "content/LevelSolverSettings.h"
#include "gameplay/BombController.h"
#include "levels/PlankContact.h"
#include "platform/BoxCollider.h"
#include "platform/ParticleSystem.h"
#include "platform/SphereCollider.h"
#include "sound/SoundManager.h"
#include "sound/SoundPlayer.h"

using namespace Platform;
using Configs::BallOnLevelData;
using Configs::LevelPoint;
using Controllers::BombController;
using Controllers::PlankContact;

namespace {
// Under the left end: the plank's three-step tilt (18 degrees) reaches it, two steps do not.
constexpr LevelPoint EndBomb{-3.3f, 0.3f, 0};
// Further in, under the same arm: the same three-step tilt reaches it as well.
constexpr LevelPoint InnerBomb{-2.5f, 0.4f, 0};
}  // namespace

class BombTest : public GameFixture {
protected:
    static Configs::LevelData BombLevel(std::vector<BallOnLevelData> spheres, std::vector<LevelPoint> bombs) {
        Configs::LevelData d = Level(std::move(spheres));
        d.hasBombs = true;
        d.bombPositions = std::move(bombs);
        return d;
    }
    // The fixtures' bombs must sit where the level tool says the tilt reaches them.
    static void ExpectReachedOnlyByThreeSteps(LevelPoint bomb) {
        const auto settings = Content::AuthoredSolverSettings();
        for (int k = 0; k <= 3; ++k)
            ASSERT_EQ(PlankContact::Touches(settings.plank, k * settings.tilt.deltaAngle, bomb, settings.bombRadius),
                      k == 3)
                << "bomb fixture at step " << k;
    }
    static int Events(const char* name) {
        const auto& events = Analytics::SessionEvents();
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.name == name; }));
    }
    BombController& Bomb(std::size_t i) { return *Game().Bombs().at(i); }
    // Drags a glued sphere off its stick and lets it fly back to the row.
    void PickUp(int index) {
        Vec2 from = SpherePoint(*Game().Spheres()[static_cast<std::size_t>(index)]);
        Drag(from, {from.x, from.y - 600});
        Wait(1.5f);
    }
    bool ExplosionSounded() {
        const std::string& uid = Content::GameContent::Get().Explosion()->Uid();
        for (const auto& player : SoundPool::SoundManager::Instance()->Players())
            if (player && player->SoundId().find(uid) != std::string::npos) return true;
        return false;
    }
};

TEST_F(BombTest, DisarmedUntilTheFirstTiltEndsAndARestingPlankMustLeaveAndEnterAgain) {
    ExpectReachedOnlyByThreeSteps(EndBomb);
    Boot({BombLevel({{"Sphere6", 1}}, {EndBomb})});
    auto& game = Game();
    ASSERT_EQ(game.Bombs().size(), 1u);
    EXPECT_FALSE(game.ReadyToBoom()) << "a new controller starts disarmed";

    Place(0, 0);  // 6 x 3 = 18 left: three steps, the plank swings into the bomb while disarmed
    EXPECT_NEAR(game.PlankTransform()->LocalEulerAngles().z, 18.0f, 0.01f);
    EXPECT_TRUE(game.ReadyToBoom()) << "armed once the first tilt has finished";
    EXPECT_TRUE(Bomb(0).Live()) << "the first tilt passed through the bomb without effect";
    Wait(1.0f);
    EXPECT_TRUE(Bomb(0).Live()) << "resting inside the volume when arming is no entry";
    EXPECT_FALSE(game.LoseActivated());

    PickUp(0);  // the plank levels out and leaves the volume
    EXPECT_NEAR(game.PlankTransform()->LocalEulerAngles().z, 0.0f, 0.01f);
    EXPECT_TRUE(Bomb(0).Live());

    Place(0, 0);  // armed now: entering sets it off
    EXPECT_FALSE(Bomb(0).Live());
    EXPECT_TRUE(game.LoseActivated());
    EXPECT_FALSE(game.ReadyToBoom()) << "the loss disarms";
    EXPECT_EQ(Events("end_level"), 1);
}

TEST_F(BombTest, TwoBombsInOneSwingGiveOneLossAndRestartBringsBackOnlyTheExplodedOne) {
    ExpectReachedOnlyByThreeSteps(EndBomb);
    ExpectReachedOnlyByThreeSteps(InnerBomb);
    Boot({BombLevel({{"Sphere6", 1}, {"Sphere1", 1}}, {EndBomb, InnerBomb})});
    auto& game = Game();
    Place(1, 0);  // 1 x 3 left: one step, clear of both; arms the bombs
    ASSERT_TRUE(game.ReadyToBoom());
    Place(0, 1);  // + 6 x 2 = 15 left: three steps through both volumes
    Wait(2.5f);   // the plank falls, the debriefing opens, the lose sound plays

    const int live = static_cast<int>(Bomb(0).Live()) + static_cast<int>(Bomb(1).Live());
    EXPECT_EQ(live, 1) << "the first explosion disarmed the other bomb";
    EXPECT_EQ(Events("end_level"), 1) << "one loss";
    EXPECT_TRUE(game.LoseActivated());
    EXPECT_TRUE(game.DebriefingIsOn());
    BombController& exploded = Bomb(0).Live() ? Bomb(1) : Bomb(0);
    BombController& intact = Bomb(0).Live() ? Bomb(0) : Bomb(1);
    for (GameObject* fire : exploded._fireFX) EXPECT_FALSE(fire->ActiveSelf());
    // A mark on the intact bomb: a reset that touched live bombs would undo it.
    intact._fireFX[0]->SetActive(false);

    game.RestartLevel();
    Frames(2);
    EXPECT_TRUE(exploded.Live());
    for (GameObject* fire : exploded._fireFX) EXPECT_TRUE(fire->ActiveSelf());
    EXPECT_FALSE(intact._fireFX[0]->ActiveSelf()) << "a bomb that did not explode is left as it is";
    EXPECT_TRUE(game.ReadyToBoom());

    Wait(2.0f);  // the plank comes back up and levels out with the spheres back in the row
    EXPECT_TRUE(exploded.Live()) << "the plank coming back is no new explosion";
    EXPECT_TRUE(intact.Live());
    EXPECT_FALSE(game.LoseActivated());
    EXPECT_FALSE(game.DebriefingIsOn());
    EXPECT_EQ(Events("end_level"), 2) << "the loss and the restart";
}

TEST_F(BombTest, AnExplosionVibratesOnlyWithVibrationOnButAlwaysPlaysItsEffectAndSound) {
    ExpectReachedOnlyByThreeSteps(EndBomb);
    for (bool vibration : {false, true}) {
        SCOPED_TRACE(vibration ? "vibration on" : "vibration off");
        engine.reset();
        Vibrator::ResetCounts();
        Analytics::ResetSession();
        Boot({BombLevel({{"Sphere6", 1}}, {EndBomb})});
        Vibration::VibrationEnable = vibration;
        Game().SetReadyToBoom(true);
        Place(0, 0);
        ASSERT_TRUE(Game().LoseActivated());
        EXPECT_TRUE(Bomb(0)._explosionFX->IsPlaying());
        EXPECT_TRUE(ExplosionSounded());
        EXPECT_EQ(Vibrator::VibrateCount(), vibration ? 1 : 0);
        if (vibration) {
            EXPECT_EQ(Vibrator::LastDuration(), 100);
        }
    }
}

TEST_F(BombTest, ACollidersWithoutTheTagNeverSetABombOff) {
    Boot({BombLevel({{"Sphere1", 1}}, {{2.0f, 0.3f, 0}})});
    auto& game = Game();
    const Vec3 bombAt = Bomb(0).GetTransform().Position();
    struct Case {
        const char* name;
        const char* tag;
        bool trigger;
        bool sphere;
    } cases[] = {
        {"untagged trigger box", "", true, false},
        {"untagged solid box", "", false, false},
        {"a stick's tag", "PlayerStick", true, true},
        {"a tag that only starts alike", "Vantrel2", false, true},
    };
    for (bool armed : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (armed ? ", armed" : ", disarmed"));
            game.SetReadyToBoom(armed);
            GameObject* probe = engine->GetScene().CreateObject("Probe");
            probe->SetTag(c.tag);
            probe->GetTransform().SetPosition(bombAt + Vec3{0, 5, 0});
            if (c.sphere) {
                auto* s = probe->AddComponent<SphereCollider>();
                s->radius = 0.3f;
                s->isTrigger = c.trigger;
            } else {
                auto* b = probe->AddComponent<BoxCollider>();
                b->size = {1, 1, 1};
                b->isTrigger = c.trigger;
            }
            Frames(3);
            probe->GetTransform().SetPosition(bombAt);
            Frames(3);
            EXPECT_TRUE(Bomb(0).Live());
            EXPECT_FALSE(game.LoseActivated());
            engine->GetScene().Destroy(probe);
            Frames(2);
        }
    }
    EXPECT_EQ(Events("end_level"), 0);
    EXPECT_EQ(Vibrator::VibrateCount(), 0);
}
