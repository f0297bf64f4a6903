#include "support/GameFixture.h"

#include <string>
#include <vector>

#include "gameplay/BombController.h"
#include "gameplay/LevelPhase.h"

using Configs::BallOnLevelData;
using Controllers::LevelPhase;
using Controllers::LevelPhases;

namespace {
// Mass 2 on slot 0 (length -3) against mass 3 on slot 5 (length 2).
const std::vector<BallOnLevelData> Pair = {{"Sphere2", 1}, {"Sphere3", 1}};
}  // namespace

// The level flow tells what happens, in the order it happens, to whoever listens: the parts
// that show it (feel, tips, the HUD) rely on hearing every move, once.
class FlowEventsTest : public GameFixture {
protected:
    void Listen() {
        auto& game = Game();
        _subscriptions.push_back(game.PhaseChanged.Connect([this, &game](LevelPhase phase) {
            told.push_back(std::string("phase ") + LevelPhases::Name(phase));
            EXPECT_EQ(game.Phase(), phase) << "the new phase is current when it is told";
        }));
        _subscriptions.push_back(game.LevelBuilt.Connect([this] { told.push_back("built"); }));
        _subscriptions.push_back(game.Won.Connect([this](bool skipped) { told.push_back(skipped ? "won skipped" : "won"); }));
        _subscriptions.push_back(game.Lost.Connect([this] { told.push_back("lost"); }));
    }
    std::vector<std::string> Told() { return std::exchange(told, {}); }

    std::vector<std::string> told;

private:
    std::vector<Platform::Subscription> _subscriptions;
};

TEST_F(FlowEventsTest, AWinASkipALossAndARestartAreEachToldOnceInOrder) {
    Configs::LevelData bombLevel = Level({{"Sphere6", 1}});
    bombLevel.hasBombs = true;
    bombLevel.bombPositions = {{-3.3f, 0.3f, 0}};
    Boot({Level(Pair), Level({{"Sphere4", 1}}), bombLevel, Level(Pair)});
    Listen();

    Place(0, 0);
    Place(1, 5);
    Wait(Game()._cameraTimer + 2.0f);
    EXPECT_EQ(Told(), (std::vector<std::string>{"phase winning", "phase transition", "won", "built", "phase playing"}));

    Place(0, 6);
    Game().ActivateSkipLvl();
    Wait(Game()._cameraTimer + 3.0f);
    EXPECT_EQ(Told(), (std::vector<std::string>{"phase skipping", "phase transition", "won skipped", "built",
                                                "phase playing"}));
    ASSERT_EQ(Game().LevelId(), 2);

    Controllers::BombController& bomb = *Game().Bombs().at(0);
    int blasts = 0;
    Platform::Subscription exploded = bomb.Exploded.Connect([&] { ++blasts; });
    Game().SetReadyToBoom(true);
    Drag(SpherePoint(*Game().Spheres()[0]), StickPoint(0));
    Wait(2.0f);
    EXPECT_EQ(Told(), (std::vector<std::string>{"phase lost", "lost"}));
    EXPECT_EQ(blasts, 1) << "the bomb told its own blast";
    EXPECT_TRUE(Game().LoseActivated());
    EXPECT_TRUE(Game().DebriefingIsOn());

    Game().RestartLevel();
    Game().RestartLevel();  // a second press on the same frame finds the level already in play
    Wait(1.2f);
    EXPECT_EQ(Told(), (std::vector<std::string>{"phase playing"})) << "a restart in play is no move";
    EXPECT_FALSE(Game().LoseActivated());
    EXPECT_FALSE(Game().DebriefingIsOn());
}

// A restart that overtakes a pending win is told as the phase going back to play; no win is told.
TEST_F(FlowEventsTest, ARestartOvertakingThePendingWinTellsNoWin) {
    Boot({Level(Pair), Level(Pair)});
    Listen();
    Place(0, 0);
    Drag(SpherePoint(*Game().Spheres()[1]), StickPoint(5));
    for (int i = 0; i < 60 && Game().Phase() != LevelPhase::Winning; ++i) Frame();
    ASSERT_EQ(Game().Phase(), LevelPhase::Winning);
    Game().RestartLevel();
    Wait(Game()._cameraTimer + 3.0f);
    const std::vector<std::string> told = Told();
    EXPECT_EQ(told.front(), "phase winning");
    EXPECT_EQ(told.at(1), "phase playing");
    for (const std::string& news : told) EXPECT_NE(news, "won") << "the overtaken win was told";
    EXPECT_EQ(Game().LevelId(), 0);
}
