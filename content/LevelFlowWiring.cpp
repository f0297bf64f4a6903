/*
 * Carries the level flow's requests to the interface, ads, reminders, rate prompt and coins, and
 * brings some of their answers back. Most methods pass one call on to a singleton. GameStarted
 * also opens three subscriptions through which reminders and ads call the game controller, and
 * GameStopped closes them. Requests to the interface do nothing while there is no UIController.
 */
#include "content/LevelFlowWiring.h"

#include "customization/CustomizationController.h"
#include "engagement/PushNotificationsManager.h"
#include "engagement/RateAppController.h"
#include "gameplay/GameController.h"
#include "monetization/AdMediationManager.h"
#include "monetization/AdWrapper.h"
#include "monetization/CrossAdsManager.h"
#include "platform/Clock.h"
#include "platform/Ref.h"
#include "screens/UIController.h"

namespace Content {
namespace {
using Notifications::PushNotificationsManager;
}  // namespace

// The saved hour and switch go to the reminders before the subscription is made, so handing them
// over can't call this save handler.
void LevelFlowWiring::GameStarted(Controllers::GameController& game) {
    auto* push = PushNotificationsManager::Instance();
    push->SetHourForSendPush(game.HourForSendPush());
    PushNotificationsManager::SetPushesEnable(game.PushEnabled());
    // The reminder schedule picks the hour on the first start and asks for it to be saved.
    Platform::Ref<Controllers::GameController> owner(&game);
    _pushSave = push->SaveRequested.Connect([owner] {
        if (!owner) return;
        // The hour is copied into the game first, because Save must already see the new value.
        if (auto* manager = PushNotificationsManager::Instance()) owner->SetHourForSendPush(manager->HourForSendPush());
        owner->Save();
    });
    if (auto* ui = Controllers::UIController::Instance()) ui->ActivateTutorial();

    auto* ads = Advertising::AdWrapper::Instance();
    _skipLevel = ads->SkipLevel.Connect([owner] {
        if (owner) owner->ActivateSkipLvl();
    });
    _skipAd = ads->SkipAdReward.Connect([owner] {
        if (owner) owner->InstanceOnInterstitialRewardComplete();
    });
}

// Dropping the subscriptions ends the callbacks into the game; the next GameStarted makes them
// anew.
void LevelFlowWiring::GameStopped() {
    _pushSave.Reset();
    _skipLevel.Reset();
    _skipAd.Reset();
}

void LevelFlowWiring::LevelBuilding() { Advertising::AdMediationManager::Instance()->LoadInterstitial(); }

void LevelFlowWiring::ShowLevelNumber(int level) {
    if (auto* ui = Controllers::UIController::Instance()) ui->UpdateLevelInfo(level);
}

void LevelFlowWiring::SetButtonsInteractable(bool restart, bool skip) {
    if (auto* ui = Controllers::UIController::Instance()) ui->SetBtnsInteractable(restart, skip);
}

void LevelFlowWiring::LevelPassed() {
    auto* crossAds = CrossAds::CrossAdsManager::Instance();
    // The old cards are cleared before a new one is made; the other way round the new card would
    // be at risk of going too.
    crossAds->ClearCurrentAds();
    crossAds->CreateCrossAd();
    // Wins count only after the day of the last offer. A win on that same day sets the count to 0;
    // the next day's first win makes it 1, the second 2.
    const bool later = Platform::Clock::Now().Date() > RateAppController::OfferedAtDate();
    RateAppController::SetLvlPassed(later ? RateAppController::LvlPassed() + 1 : 0);
}

void LevelFlowWiring::EarnWinCoins() {
    using Customization::CustomizationController;
    CustomizationController::Instance()->AddCoins(CustomizationController::CoinsPerWin);
}

void LevelFlowWiring::Confetti() {
    if (auto* ui = Controllers::UIController::Instance()) ui->Confetti();
}

void LevelFlowWiring::Smiles() {
    if (auto* ui = Controllers::UIController::Instance()) ui->Smiles();
}

void LevelFlowWiring::ShowDebriefing(int level) {
    if (auto* ui = Controllers::UIController::Instance()) ui->ShowDebriefing(level);
}

// Only asks for the video. The level itself is skipped by the SkipLevel handler set up in
// GameStarted.
void LevelFlowWiring::ShowSkipVideo() {
    Advertising::AdMediationManager::Instance()->ShowRewardVideoWithPlacement("SkipLevelVideo");
}

void LevelFlowWiring::ReadReminders(PlayerSettings& settings) const {
    settings.pushEnabled = PushNotificationsManager::PushesEnable();
    // Without a manager the hour keeps the value the caller passed in; the switch is static and is
    // read either way.
    if (auto* push = PushNotificationsManager::Instance()) settings.pushHour = push->HourForSendPush();
}

}  // namespace Content
