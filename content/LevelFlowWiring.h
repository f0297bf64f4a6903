#pragma once
#include "gameplay/LevelFlowServices.h"
#include "platform/Event.h"

namespace Content {

// The level flow's requests carried to the interface, the ads, the reminders, the rate prompt
// and the shop; it sits on the game controller's object.
class LevelFlowWiring : public Controllers::LevelFlowServices {
public:
    void GameStarted(Controllers::GameController& game) override;
    void GameStopped() override;
    void LevelBuilding() override;
    void ShowLevelNumber(int level) override;
    void SetButtonsInteractable(bool restart, bool skip) override;
    void LevelPassed() override;
    void EarnWinCoins() override;
    void Confetti() override;
    void Smiles() override;
    void ShowDebriefing(int level) override;
    void ShowSkipVideo() override;
    void ReadReminders(PlayerSettings& settings) const override;

private:
    Platform::Subscription _pushSave, _skipLevel, _skipAd;
};

}  // namespace Content
