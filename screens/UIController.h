#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ServiceSlot.h"

namespace Platform {
class Button;
class GameObject;
class ParticleSystem;
class Text;
}  // namespace Platform
namespace Windows {
class Window;
}

namespace Controllers {

// The heads-up display: the level number, the restart and skip-level buttons (the latter
// pulsing to draw the eye), the hint object and the two win effects. The game controller
// drives it; the newest one in a scene wins.
class UIController : public Platform::Component {
public:
    // Authored.
    Platform::Ref<Platform::Button> _restartButton;
    Platform::Ref<Windows::Window> _debriefingWindow;  // template
    Platform::Ref<Windows::Window> _settingsWindow;    // template
    Platform::Ref<Platform::Text> _levelText;
    Platform::Ref<Platform::Button> _skipLvlBtn;
    Platform::Ref<Platform::GameObject> _tutorial;
    Platform::Ref<Platform::ParticleSystem> _confettiFX;
    Platform::Ref<Platform::ParticleSystem> _smileExplosionFX;

    static constexpr const char* LevelKey = "lobby_lvl_btn";
    static constexpr float PulsePause = 0.25f, PulseSeconds = 0.3f, PulseScale = 1.15f;

    static UIController* Instance() { return _instance.Get(); }
    Platform::GameObject* Tutorial() const { return _tutorial.Get(); }

    // `level` is the zero-based displayed level counter; the label shows it plus one after
    // the localised prefix.
    void UpdateLevelInfo(int level);
    void SetBtnsInteractable(bool interactable);
    // Each on its own, for a moment that takes one button's press but not the other's (a
    // restart while a win is pending or after a loss; no skip then).
    void SetBtnsInteractable(bool restart, bool skip);
    void ActivateTutorial();
    void Confetti();
    void Smiles();
    // Opens the debriefing window for the one-based level number; the label empties meanwhile.
    void ShowDebriefing(int level);
    void ShowSettings();
    // The HUD buttons.
    void RestartLevel();
    void SkipLevel();
    // The endless pulse of the skip-level button: a pause, then two pulses, again and again.
    void AnimateSkipLvlBtn();

protected:
    void Awake() override;
    void Start() override;
    unsigned UpdateNeeds() const override { return 0; }

private:
    static inline Platform::ServiceSlot<UIController> _instance;
};

}  // namespace Controllers
