/*
 * Turns the current skin selection into a live runner object and swaps that object when the
 * selection changes. SpawnRunner makes the runner together with a separate keeper object, so the
 * keeper survives each swap. A selection event only raises a flag; Update polls it and calls
 * Redress once RunnerBusy answers no.
 */
#include "customization/RunnerSkin.h"

#include "customization/CustomizationController.h"
#include "gameplay/GameController.h"
#include "gameplay/HumanController.h"
#include "platform/Animation.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

using namespace Platform;
using Controllers::HumanController;

namespace Customization {

HumanController* RunnerSkin::SpawnRunner(Scene& scene, const GameObject* fallback) {
    GameObject* runner = nullptr;
    if (const Template* character = CustomizationController::Instance()->Character())
        runner = scene.Instantiate(*character);
    else if (fallback)
        runner = scene.Instantiate(*fallback);
    HumanController* human = runner ? runner->GetComponent<HumanController>() : nullptr;
    if (!human) Log::Error("The runner's template carries no runner");
    // The keeper stays inactive until _runner is set, so activation finds it complete. It is made
    // even when no runner was found.
    GameObject* keeper = scene.CreateObject("RunnerSkin");
    keeper->SetActive(false);
    keeper->AddComponent<RunnerSkin>()->_runner.Reset(human);
    keeper->SetActive(true);
    return human;
}

void RunnerSkin::Awake() {
    // Several selections before the swap collapse into one, because Redress reads whichever skin
    // is selected by then.
    _subscription = CustomizationController::Instance()->SkinSelected.Connect([this](int) {
        _pending = true;
    });
}

void RunnerSkin::OnDestroy() {
    _subscription.Reset();
}

void RunnerSkin::Update() {
    if (_pending && !RunnerBusy()) Redress();
}

bool RunnerSkin::RunnerBusy() const {
    const HumanController* runner = _runner.Get();
    if (runner && runner->_anim && runner->_anim->IsPlaying("run")) return true;
    // The win flow moves the runner and the camera to the next level: wait for its end.
    const Controllers::GameController* game = Controllers::GameController::Instance();
    // After a lost level the swap need not wait for the debriefing to end.
    return game && game->DebriefingIsOn() && !game->LoseActivated();
}

void RunnerSkin::Redress() {
    // Cleared before the checks, so a failed swap is not retried every frame, only after another
    // selection.
    _pending = false;
    const Template* character = CustomizationController::Instance()->Character();
    HumanController* old = _runner.Get();
    if (!character || !old) return;
    Scene& scene = Owner().GetScene();
    GameObject* built = scene.Instantiate(*character, old->GetTransform().Parent());
    HumanController* fresh = built ? built->GetComponent<HumanController>() : nullptr;
    if (!fresh) {
        Log::Error("The selected skin's character carries no runner; the runner keeps its look");
        if (built) scene.Destroy(built);
        return;
    }
    // Where the old one stands, facing its resting way, remembering where it first stood.
    fresh->GetTransform().SetPosition(old->GetTransform().Position());
    fresh->GetTransform().SetRotation(old->_startRotation);
    fresh->_startPosition = old->_startPosition;
    fresh->_startRotation = old->_startRotation;
    fresh->_finishRotation = old->_finishRotation;
    // The controller is redirected before the old runner is destroyed, and only if it still points
    // at that one.
    if (Controllers::GameController* game = Controllers::GameController::Instance(); game && game->_character == old)
        game->_character = fresh;
    scene.Destroy(&old->Owner());
    _runner.Reset(fresh);
}

}  // namespace Customization
