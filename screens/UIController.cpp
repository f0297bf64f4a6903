/*
 * Updates the HUD's label, buttons and effects, opens its windows and passes button presses on to
 * the game controller. Awake claims the shared instance, and Start sets the skip button pulsing in
 * an endless loop. An absent label, button or hint object is passed over quietly, while an absent
 * effect or window template is reported.
 */
#include "screens/UIController.h"

#include <string>

#include "gameplay/GameController.h"
#include "localization/LocalizationSystem.h"
#include "platform/Fail.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/DebriefingWindow.h"
#include "windows/WindowManager.h"

using namespace Platform;

namespace Controllers {
namespace {

void Replay(ParticleSystem* fx, const char* what) {
    FULCRUM_REFUSE_IF(!fx, std::string("The HUD has no ") + what + " effect to play");
    // Stopped first, so a call during a running effect starts it over.
    fx->Stop();
    fx->Play();
}

}  // namespace

void UIController::Awake() {
    // The newcomer takes the slot, and the older HUD's whole object is destroyed, not just its
    // component. The self check keeps a HUD already in the slot from destroying itself.
    if (UIController* other = _instance.Get(); other && other != this) Owner().GetScene().Destroy(&other->Owner());
    _instance.Reset(this);
}

void UIController::Start() { AnimateSkipLvlBtn(); }

void UIController::AnimateSkipLvlBtn() {
    Button* skip = _skipLvlBtn.Get();
    if (!skip) return;
    GameObject& target = skip->Owner();
    Sequence seq = Tweens().NewSequence();
    // The pause is part of the loop: 0.25 s, then two pulses of 0.3 s up and 0.3 s down, 1.45 s a
    // round.
    seq.AppendInterval(PulsePause);
    for (int i = 0; i < 2; ++i) {
        seq.Append(Tweens().Scale(target, PulseScale, PulseSeconds));
        seq.Append(Tweens().Scale(target, 1.0f, PulseSeconds));
    }
    seq.SetLoops(-1);
    seq.SetLink(target);  // endless, so it must end with the button
}

void UIController::UpdateLevelInfo(int level) {
    if (!_levelText) return;
    // Widened first: the counter is the player's own number and may be as large as an int goes.
    _levelText->text =
        Localization::LocalizationSystem::Localize(LevelKey) + std::to_string(static_cast<long long>(level) + 1);
}

void UIController::SetBtnsInteractable(bool interactable) { SetBtnsInteractable(interactable, interactable); }

void UIController::SetBtnsInteractable(bool restart, bool skip) {
    if (Button* button = _skipLvlBtn.Get()) button->interactable = skip;
    if (Button* button = _restartButton.Get()) button->interactable = restart;
}

void UIController::ActivateTutorial() {
    // The same object that TutorialPopup::Hide switches off through Tutorial().
    if (GameObject* tutorial = _tutorial.Get()) tutorial->SetActive(true);
}

void UIController::Confetti() { Replay(_confettiFX.Get(), "confetti"); }

void UIController::Smiles() { Replay(_smileExplosionFX.Get(), "smile"); }

void UIController::ShowDebriefing(int level) {
    // Emptied before the template check, so the label goes blank even when no window opens;
    // UpdateLevelInfo fills it again.
    if (_levelText) _levelText->text.clear();
    if (!_debriefingWindow) {
        Log::Error("The HUD has no debriefing window template; the level can be restarted from the HUD");
        return;
    }
    Windows::Window* opened = Windows::WindowManager::Instance()->Open(_debriefingWindow.Get(), {.forced = true});
    if (!opened) return;
    // The template is held as a plain Window, so a window of another type can be assigned; that
    // one stays open without a level number.
    if (auto* debriefing = dynamic_cast<UI::DebriefingWindow*>(opened))
        debriefing->Init(level);
    else
        Log::Error("Window \"" + opened->Owner().Name() + "\" is not a debriefing window");
}

void UIController::ShowSettings() {
    FULCRUM_FAIL_IF(!_settingsWindow, "The HUD has no settings window template");
    Windows::WindowManager::Instance()->Open(_settingsWindow.Get(), {.forced = true});
}

void UIController::RestartLevel() {
    if (GameController* game = GameController::Instance()) game->RestartLevel();
}

void UIController::SkipLevel() {
    if (GameController* game = GameController::Instance()) game->SkipLevel();
}

}  // namespace Controllers
