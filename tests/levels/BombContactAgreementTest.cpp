#include "support/GameFixture.h"

#include <algorithm>
#include <sstream>

#include "content/LevelSolverSettings.h"
#include "gameplay/BombController.h"
#include "levels/PlankContact.h"
#include "persistence/DataController.h"
#include "platform/Collider.h"
#include "platform/TweenManager.h"

using namespace Platform;
using Controllers::PlankContact;

namespace {
// Counts the plank's collider inside its object's trigger volume, as the bomb beside it hears it.
class PlankContactProbe : public Component {
public:
    int inside = 0;

protected:
    void OnTriggerEnter(Collider& other) override {
        if (other.Owner().CompareTag("Vantrel")) ++inside;
    }
    void OnTriggerExit(Collider& other) override {
        if (other.Owner().CompareTag("Vantrel")) --inside;
    }
    unsigned UpdateNeeds() const override { return 0; }
};
}  // namespace

using BombContactAgreementTest = GameFixture;

// The level tool decides bomb avoidance from the plank's box and the bombs' spheres; the scene's
// real plank and trigger volumes must say the same at every tilt the balance can reach.
TEST_F(BombContactAgreementTest, EveryAuthoredBombLevelAgreesWithTheLevelToolAtEveryTiltStep) {
    Boot();
    // The plank is the same on every level: one level per distinct set of bomb places will do.
    std::vector<int> bombLevels;
    std::vector<std::vector<Configs::LevelPoint>> places;
    const auto& levels = Content::GameContent::Get().Levels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& bombs = levels[i]->Data().bombPositions;
        if (!levels[i]->Data().hasBombs || bombs.empty()) continue;
        if (std::find(places.begin(), places.end(), bombs) != places.end()) continue;
        places.push_back(bombs);
        bombLevels.push_back(static_cast<int>(i));
    }
    ASSERT_FALSE(bombLevels.empty());
    const auto settings = Content::AuthoredSolverSettings();
    int touchedSomewhere = 0;

    for (int id : bombLevels) {
        SCOPED_TRACE("level id " + std::to_string(id));
        engine.reset();
        SaveManager::ResetForTests();
        DataController::SaveGame(GameData{
            .currentLevel = id, .vibrationOn = false, .fakeLevel = id, .pushHour = 12, .localization = "English"});
        SaveManager::ResetForTests();
        Boot();
        auto& game = Game();
        ASSERT_EQ(game.LevelId(), id);
        Wait(3.0f);  // disbalance spheres glue and the plank takes its first tilt
        game.SetReadyToBoom(false);  // probing only: no bomb may go off and end the level
        Transform& plank = *game.PlankTransform();
        Tweens().Kill(&plank.Owner());
        plank.SetLocalEulerAngles({0, 0, 0});
        Frames(3);

        const auto& bombs = game._levels[static_cast<std::size_t>(id)]->Data().bombPositions;
        ASSERT_EQ(game.Bombs().size(), bombs.size());
        std::vector<PlankContactProbe*> probes;
        for (auto* bomb : game.Bombs()) probes.push_back(bomb->Owner().AddComponent<PlankContactProbe>());

        std::ostringstream disagreements;
        for (int k = -3; k <= 3; ++k) {
            const float angle = static_cast<float>(k) * settings.tilt.deltaAngle;
            plank.SetLocalEulerAngles({0, 0, angle});
            Frames(3);  // at least one physics step
            for (std::size_t b = 0; b < bombs.size(); ++b) {
                const bool tool = PlankContact::Touches(settings.plank, angle, bombs[b], settings.bombRadius);
                const bool scene = probes[b]->inside > 0;
                touchedSomewhere += scene;
                if (tool != scene)
                    disagreements << " step " << k << " bomb " << b << " (tool " << tool << ", scene " << scene << ")";
            }
        }
        EXPECT_EQ(disagreements.str(), "");
        for (auto* bomb : game.Bombs()) EXPECT_TRUE(bomb->Live()) << "probing set nothing off";
    }
    EXPECT_GT(touchedSomewhere, 0) << "some tilt of some level must reach a bomb, or nothing was compared";
}
