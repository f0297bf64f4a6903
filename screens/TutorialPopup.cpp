/*
 * Runs the hint as a chain of tween sequences: Start hides the texts and arrows and waits,
 * ShowSign(true) grows them in, and Pulse then keeps calling itself with the direction flipped.
 * Each stage sets _targetSize and _targetScale before Grow builds tweens from them. After the
 * first press and a delay, Update clears _allowPulse and calls ShowSign(false), which stops the
 * chain and deactivates the hint.
 */
#include "screens/TutorialPopup.h"

#include <string>

#include "persistence/GameRecordKeeper.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TweenManager.h"
#include "platform/ui/Text.h"
#include "screens/UIController.h"

using namespace Platform;
using Localization::LocalizationSystem;

namespace UI {

// A language whose entry keeps this 0 gets texts that grow to font size 0, so the scene has to
// supply the sizes.
std::vector<LangSize> TutorialPopup::DefaultSizes() {
    std::vector<LangSize> sizes;
    for (int i = 0; i < LocalizationSystem::LanguageCount; ++i)
        if (auto language = LocalizationSystem::LanguageAt(i)) sizes.push_back({*language, 0});
    return sizes;
}

void TutorialPopup::Start() {
    // The language the texts are shown in: the player's choice, else the one the lookup uses.
    const GameRecordKeeper* game = GameRecordKeeper::Instance();
    const auto named = game ? LocalizationSystem::LanguageFromName(game->Localization()) : std::nullopt;
    _lang = named ? *named : LocalizationSystem::CurrentLanguage();
    _maxSize = 0;
    // The first entry for the language wins; with no entry, _maxSize stays 0.
    for (const LangSize& entry : _langSize) {
        if (entry.Language != _lang) continue;
        _maxSize = entry.MaxSize;
        break;
    }

    _startSequence = Tweens().NewSequence();
    // Lines are broken as at the full size, so the pulse never re-wraps the texts.
    for (auto& text : _texts)
        if (text) {
            text->SetFontSize(0);
            text->wrapSize = static_cast<float>(_maxSize);
        }
    for (auto& arrow : _arrows)
        if (arrow) arrow->GetTransform().SetLocalScale(Vec3{});
    Ref<TutorialPopup> self(this);
    _startSequence.AppendInterval(_initialDelay).AppendCallback([self] {
        if (self && self->_allowPulse) self->ShowSign(true);
    });
    _startSequence.SetLink(*this);
}

// Inserting everything at time 0 makes the tweens run together, where appending would play them
// one after another. The targets are read during this call, so callers set them first.
Sequence TutorialPopup::Grow(float seconds) {
    Sequence seq = Tweens().NewSequence();
    for (auto& text : _texts) {
        Text* label = text.Get();
        if (!label) continue;
        Ref<Text> target = text;
        seq.Insert(0, Tweens().To([target] { return target ? target->FontSize() : 0.0f; },
                                  [target](float size) {
                                      if (target) target->SetFontSize(size);
                                  },
                                  _targetSize, seconds, Ref<GameObject>(&label->Owner())));
    }
    for (auto& arrow : _arrows)
        if (GameObject* object = arrow.Get()) seq.Insert(0, Tweens().Scale(*object, _targetScale, seconds));
    seq.SetLink(*this);
    return seq;
}

void TutorialPopup::ShowSign(bool state) {
    if (state) {
        _targetSize = static_cast<float>(_maxSize);
        for (auto& text : _texts)
            if (text) text->SetFontSize(0);
    } else {
        // These sequences drive the same sizes and scales, so they have to stop before new tweens
        // take over.
        _startSequence.Kill();
        _showSignSequence.Kill();
        _pulseSequence.Kill();
        _targetSize = 0;
    }
    _targetScale = state ? Vec3::One() : Vec3{};
    if (state)
        for (auto& arrow : _arrows)
            if (arrow) arrow->GetTransform().SetLocalScale(Vec3{});
    _showSignSequence = Grow(_showSignDuration);
    Ref<TutorialPopup> self(this);
    // Fires as the growth ends. On the way out Update has already cleared _allowPulse, so no pulse
    // follows.
    _showSignSequence.InsertCallback(_showSignDuration, [self] {
        if (self && self->_allowPulse) self->Pulse(false);
    });
    if (!state) Hide();
}

// With a _maxSize of 60, false heads for size 42 and scale 0.7, true for 60 and scale 1. Each half
// replaces _pulseSequence, so killing the current one ends the whole chain.
void TutorialPopup::Pulse(bool direction) {
    _targetSize = direction ? static_cast<float>(_maxSize) : static_cast<float>(_maxSize) * PulseLow;
    _targetScale = Vec3::One() * (direction ? 1.0f : PulseLow);
    _pulseSequence = Grow(_pulseDuration);
    Ref<TutorialPopup> self(this);
    _pulseSequence.InsertCallback(_pulseDuration, [self, direction] {
        if (self && self->_allowPulse) self->Pulse(!direction);
    });
}

void TutorialPopup::Update() {
    if (_textHidden || !Engine::Current().GetInput().WentDown()) return;
    _textHidden = true;
    Ref<TutorialPopup> self(this);
    // Not stored in a member, so the kills in ShowSign do not hit the sequence whose callback is
    // running.
    Sequence seq = Tweens().NewSequence();
    seq.AppendInterval(_disappearDelay).AppendCallback([self] {
        if (!self) return;
        self->_allowPulse = false;
        self->_targetScale = Vec3{};
        self->_targetSize = 0;
        self->ShowSign(false);
    });
    seq.SetLink(*this);
}

// Without a HUD, or with one that has no hint object, the popup's own object is switched off
// instead.
void TutorialPopup::Hide() {
    Controllers::UIController* hud = Controllers::UIController::Instance();
    GameObject* hint = hud ? hud->Tutorial() : nullptr;
    (hint ? hint : &Owner())->SetActive(false);
}

}  // namespace UI
