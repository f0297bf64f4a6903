#pragma once
#include <cstdint>
#include <vector>

#include "localization/LocalizationSystem.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/TweenSequence.h"
#include "screens/LangSize.h"

namespace Platform {
class GameObject;
class Text;
}  // namespace Platform

namespace UI {

// The hint over the level at start: after a short delay its texts and arrows grow in, then
// pulse between 70 % and full size for as long as the player does nothing; 0.7 s after the
// first press anywhere they shrink away and the HUD's hint object goes inactive for the rest
// of the scene. Texts grow to a font size chosen per language.
class TutorialPopup : public Platform::Component {
public:
    using Language = Localization::LocalizationSystem::Language;

    // Authored (the scene may change the first five).
    std::vector<LangSize> _langSize = DefaultSizes();
    float _initialDelay = 0.2f;
    float _showSignDuration = 0.5f;
    float _pulseDuration = 0.5f;
    float _disappearDelay = 0.7f;
    std::vector<Platform::Ref<Platform::Text>> _texts;
    std::vector<Platform::Ref<Platform::GameObject>> _arrows;

    static constexpr float PulseLow = 0.7f;

    // Run-time.
    bool _textHidden = false;   // the first press has been seen
    bool _allowPulse = true;    // the hint may still show and pulse
    float _targetSize = 0;
    Platform::Vec3 _targetScale{};
    Language _lang = Language::English;
    std::int32_t _maxSize = 0;
    Platform::Sequence _pulseSequence, _startSequence, _showSignSequence;

    // Grows the hint in (true) or shrinks it away and hides the HUD's hint object (false).
    void ShowSign(bool state);
    // One half of a pulse, to full size (true) or to 70 % (false); it chains the next half.
    void Pulse(bool direction);

protected:
    void Start() override;
    void Update() override;
    unsigned UpdateNeeds() const override { return NeedsUpdate; }

private:
    static std::vector<LangSize> DefaultSizes();  // one entry per language, sizes from the scene
    Platform::Sequence Grow(float seconds);       // every text to _targetSize, arrow to _targetScale
    void Hide();
};

}  // namespace UI
