/*
 * Plays one star's animation as a tween sequence: a wait set by the star's index, the lighting, a
 * pause, then the optional callback.
 */
#include "engagement/RateStarItem.h"

#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/TweenManager.h"
#include "platform/ui/Graphic.h"

using namespace Platform;

void RateStarItem::ShowStar(int index, std::function<void()> callback) {
    Sequence seq = Tweens().NewSequence();
    seq.AppendInterval(static_cast<float>(index) * StepSeconds);
    // Capturing the bare pointer relies on the SetLink below, which ties the sequence to this
    // star.
    seq.AppendCallback([this] { Light(); });
    seq.AppendInterval(CallbackDelay);
    if (callback) seq.AppendCallback(std::move(callback));
    // A window closed meanwhile takes its stars along: nothing may reach them afterwards.
    seq.SetLink(*this);
}

bool RateStarItem::Lit() const { return _activeStarImg && _activeStarImg->Owner().ActiveSelf(); }

void RateStarItem::Light() {
    if (GameObject* fx = _starFxObj.Get()) {
        fx->SetActive(true);
        if (auto* particles = fx->GetComponent<ParticleSystem>()) particles->Play();
    }
    Graphic* star = _activeStarImg.Get();
    // The image is optional: without it the effect still plays, but Lit stays false.
    if (!star) return;
    star->Owner().SetActive(true);
    Tweens().PunchScale(star->Owner(), Vec3::One() * PunchAmount, PunchSeconds, PunchVibrato, PunchElasticity);
}
