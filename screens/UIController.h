#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Controllers {

// The heads-up display: level number, restart and skip buttons, hint, win effects.
class UIController : public Platform::Component {
public:
    static UIController* Instance() { return _instance.Get(); }
    void UpdateLevelInfo(int level);
    void SetBtnsInteractable(bool interactable);
    void ActivateTutorial();
    void Confetti();
    void Smiles();
    void ShowDebriefing(int level);

protected:
    void Awake() override;

private:
    static inline Platform::Ref<UIController> _instance;
};

}  // namespace Controllers
