#pragma once
#include "persistence/PlayerSettings.h"
#include "platform/Component.h"
#include "platform/ServiceSlot.h"

namespace Controllers {

class GameController;

// What the level flow asks of the parts of the game above it: the interface, the ads, the
// reminders, the rate prompt and the shop. The level flow only calls these; the authored
// scene puts the one real implementation next to the game controller. Without one (a tool,
// a test of the flow alone) every request does nothing.
class LevelFlowServices : public Platform::Component {
public:
    static LevelFlowServices* Instance() { return _instance.Get(); }

    // The game starts: the reminder schedule takes the stored choice, the hint shows, and the
    // ad answers (a skip's reward, an interstitial's end) start reaching the flow.
    virtual void GameStarted(GameController&) {}
    // The game controller is switched off: it hears no more answers.
    virtual void GameStopped() {}

    virtual void LevelBuilding() {}                // an interstitial is prepared for the level's end
    virtual void ShowLevelNumber(int) {}           // the HUD's "Level N" (0-based number)
    virtual void SetButtonsInteractable(bool /*restart*/, bool /*skip*/) {}  // the HUD's two buttons
    virtual void LevelPassed() {}                  // cross-promotion and the rate prompt's count
    virtual void EarnWinCoins() {}                 // the coins of a level won by play
    virtual void Confetti() {}
    virtual void Smiles() {}
    virtual void ShowDebriefing(int) {}            // "Level N failed" (1-based number)
    virtual void ShowSkipVideo() {}                // the rewarded video that skips the level
    // The reminder switch and hour as the reminder schedule holds them now.
    virtual void ReadReminders(PlayerSettings&) const {}

protected:
    void Awake() override { _instance.Reset(this); }
    unsigned UpdateNeeds() const override { return 0; }

private:
    static inline Platform::ServiceSlot<LevelFlowServices> _instance;
};

}  // namespace Controllers
