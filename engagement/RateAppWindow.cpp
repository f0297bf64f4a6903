/*
 * Takes the player's star rating and turns it into a store visit, a comment prompt or a
 * postponement. ChooseStar locks in one choice and starts the star animations; the last star's
 * callback runs ProcessResult, which sends high ratings straight to Rate and shows the comment
 * block for the others. Rate and Later both record the new prompting state before saving the game
 * and closing, and do nothing once the window is closing.
 */
#include "engagement/RateAppWindow.h"

#include "engagement/RateAppController.h"
#include "engagement/RateStarItem.h"
#include "persistence/GameRecordKeeper.h"
#include "localization/LocalizationSystem.h"
#include "platform/Clock.h"
#include "platform/Fail.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TweenManager.h"
#include "platform/services/Analytics.h"
#include "platform/services/OpenUrl.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

using namespace Platform;

namespace {
constexpr int HighRating = 2;  // indices above this are four and five stars

// Gives back an empty tween when the object or its CanvasGroup is absent, so callers test IsActive
// before appending it. The callbacks hold a Ref because the group may be destroyed during the
// fade.
Tween FadeGroup(GameObject* object, float alpha, float duration) {
    CanvasGroup* group = object ? object->GetComponent<CanvasGroup>() : nullptr;
    if (!group) return {};
    Ref<CanvasGroup> ref(group);
    return Tweens().Fade([ref] { return ref ? ref->Alpha() : 0.0f; },
                         [ref](float a) {
                             if (ref) ref->SetAlpha(a);
                         },
                         alpha, duration, Ref<GameObject>(object));
}

// The answer is in the settings store already; the game is saved after it as after any setting.
void SaveGame() {
    GameRecordKeeper* game = GameRecordKeeper::Instance();
    FULCRUM_REFUSE_IF(!game, "Rate window: no game to save");
    game->Save();
}
}  // namespace

void RateAppWindow::Awake() { _storeLink = StoreLinkPrefix + _packageIdentifier; }

void RateAppWindow::ChooseStar(int starIndex) {
    if (_rated || IsClosing()) return;
    FULCRUM_REFUSE_IF(starIndex < 0 || starIndex >= static_cast<int>(_rateStarItems.size()),
                      "Rate window: there is no star " + std::to_string(starIndex));
    // Every star up to the chosen one is checked before any state changes, so a refused press
    // leaves the window unrated.
    for (int i = 0; i <= starIndex; ++i) {
        FULCRUM_REFUSE_IF(!_rateStarItems[static_cast<std::size_t>(i)],
                          "Rate window: star " + std::to_string(i) + " is missing");
    }
    _starIndex = starIndex;
    _rated = true;
    if (_starIndex > HighRating && _caption) _caption->text = Localization::LocalizationSystem::Localize("rate_thanks");
    ShowStars();
}

void RateAppWindow::ShowStars() {
    // The callback fires after the animation, when the window may already be gone.
    Ref<RateAppWindow> self(this);
    for (int i = 0; i <= _starIndex && i < static_cast<int>(_rateStarItems.size()); ++i) {
        RateStarItem* star = _rateStarItems[static_cast<std::size_t>(i)].Get();
        if (!star) continue;
        // Only the chosen star carries the callback, so the result is processed once: for index 2,
        // stars 0 and 1 get none and star 2 gets it.
        if (i == _starIndex)
            star->ShowStar(i, [self] {
                if (self) self->ProcessResult();
            });
        else
            star->ShowStar(i, nullptr);
    }
}

void RateAppWindow::ProcessResult() {
    if (IsClosing()) return;
    if (_starIndex > HighRating)
        Rate();
    else
        ShowCommentBlock();
}

void RateAppWindow::ShowCommentBlock() {
    GameObject* block = _commentBlock.Get();
    FULCRUM_REFUSE_IF(!block, "Rate window: the comment block is missing");
    block->SetActive(true);
    Sequence seq = Tweens().NewSequence();
    if (Tween fade = FadeGroup(_LaterBtnObj.Get(), 0, LaterFadeSeconds); fade.IsActive())
        seq.Append(fade);
    else
        seq.AppendInterval(LaterFadeSeconds);
    if (Tween fade = FadeGroup(block, 1, CommentFadeSeconds); fade.IsActive()) seq.Append(fade);
    seq.SetLink(*this);
}

void RateAppWindow::Rate() {
    if (IsClosing()) return;
    FULCRUM_REFUSE_IF(!_rated, "Rate window: no star was chosen");
    SendAnalyticsRateAppEvent(false, _starIndex);
    RateAppController::SetOfferedAtDate(RateAppController::NeverPromptAgain());
    // Index 3 opens the store link, index 1 the comment link.
    OpenUrl::Open(_starIndex > HighRating ? _storeLink : _commentLink);
    SaveGame();
    Close();
}

void RateAppWindow::Later() {
    if (IsClosing()) return;
    SendAnalyticsRateAppEvent(true, 0);
    // Read before the state is overwritten: the first "later" stores today's date, and one after
    // that stores NeverPromptAgain.
    const bool neverPostponed = RateAppController::OfferedAtDate() == RateAppController::NeverPostponed();
    RateAppController::SetOfferedAtDate(neverPostponed ? Clock::Now().Date() : RateAppController::NeverPromptAgain());
    SaveGame();
    Close();
}

void RateAppWindow::SendAnalyticsRateAppEvent(bool later, int starsCount) {
    Analytics::CustomEvent("rate_app", {{"later", later ? "True" : "False"}, {"stars", starsCount}});
}
