#include "screens/UIController.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace Controllers {

void UIController::Awake() {
    if (UIController* other = _instance.Get(); other && other != this) Owner().GetScene().Destroy(&other->Owner());
    _instance.Reset(this);
}

void UIController::UpdateLevelInfo(int) {}
void UIController::SetBtnsInteractable(bool) {}
void UIController::ActivateTutorial() {}
void UIController::Confetti() {}
void UIController::Smiles() {}
void UIController::ShowDebriefing(int) {}

}  // namespace Controllers
