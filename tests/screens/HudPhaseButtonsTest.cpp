#include <string>
#include <vector>

#include "gameplay/LevelPhase.h"
#include "platform/services/AdMediationSimulated.h"
#include "platform/ui/Button.h"
#include "tests/screens/ScreensFixture.h"

using Controllers::LevelEntry;
using Controllers::LevelPhase;
using Controllers::LevelPhases;

namespace {

// The HUD's restart and skip buttons in every phase of the level flow: each shows as pressable
// exactly when the phase takes its press, and a press does what the button shows.
class HudPhaseButtonsTest : public ScreensFixture {
protected:

    // Two spheres that balance: mass 2 on slot 0 against mass 3 on slot 5.
    void Start() {
        Boot({Level({{"Sphere2", 1}, {"Sphere3", 1}}), Level({{"Sphere2", 1}, {"Sphere3", 1}})});
        Frames(2);
    }
    void PlaceBalancingPair() {
        Place(0, 0);
        Drag(SpherePoint(*Game().Spheres()[1]), StickPoint(5), 6);
    }
    static int FailedEnds() {
        int n = 0;
        for (const auto& e : Platform::Analytics::SessionEvents())
            if (e.name == "end_level")
                for (const auto& p : e.params)
                    if (p.key == "success" && std::get<std::string>(p.value) == "False") ++n;
        return n;
    }
    bool SkipAnswered() {
        if (Platform::AdMediationSimulated::Current()->IsVideoShowing()) return true;
        for (const std::string& w : OpenWindows())
            if (w.find("PopUp") != std::string::npos) return true;
        return false;
    }
    // A fresh game, played on to the phase.
    void Enter(LevelPhase phase) {
        TearDown();
        SetUp();
        Start();
        switch (phase) {
            case LevelPhase::Winning:
                PlaceBalancingPair();
                Wait(0.4f);  // the winning check ran; the win waits for its tilt
                break;
            case LevelPhase::Skipping:
                Game().ActivateSkipLvl();  // what a watched skip video does
                Wait(0.1f);
                break;
            case LevelPhase::Transition:
                PlaceBalancingPair();
                Wait(2.0f);
                break;
            case LevelPhase::Lost:
                Game().ActivateLoseState();
                Wait(0.5f);  // before the debriefing window covers the HUD
                break;
            default:
                break;
        }
        ASSERT_EQ(Game().Phase(), phase) << LevelPhases::Name(Game().Phase());
    }
};

}  // namespace

TEST_F(HudPhaseButtonsTest, EachButtonShowsWhetherThePhaseTakesItsPressAndThePressAgrees) {
    // Building is over before the HUD takes presses.
    for (LevelPhase phase : {LevelPhase::Playing, LevelPhase::Winning, LevelPhase::Skipping, LevelPhase::Transition,
                             LevelPhase::Lost}) {
        SCOPED_TRACE(LevelPhases::Name(phase));
        const bool restartTaken = LevelPhases::Accepts(phase, LevelEntry::Restart);
        const bool skipTaken = LevelPhases::Accepts(phase, LevelEntry::SkipPress);

        Enter(phase);
        EXPECT_EQ(Hud()._restartButton->interactable, restartTaken);
        EXPECT_EQ(Hud()._skipLvlBtn->interactable, skipTaken);
        const int ends = FailedEnds();
        Press("RestartButton");
        EXPECT_EQ(FailedEnds() - ends, restartTaken ? 1 : 0) << "the restart press";
        if (restartTaken) {
            EXPECT_EQ(Game().Phase(), LevelPhase::Playing);
        }

        Enter(phase);
        Press("SkipButton");
        EXPECT_EQ(SkipAnswered(), skipTaken) << "the skip press";
    }
}
