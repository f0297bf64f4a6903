/*
 * Runs a blast's flash and camera shake from one timer, _sinceBlast, which is negative while no
 * blast plays. The Exploded event starts it through Blast, and Update advances it in AnimateBlast
 * until both effects are over. The glow is separate and follows the bomb's Live state.
 */
#include "content/BombFeel.h"

#include <algorithm>
#include <cmath>

#include "gameplay/BombController.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"

using namespace Platform;

namespace Content {

void BombFeel::OnEnable() {
    if (auto* bomb = Owner().GetComponent<Controllers::BombController>())
        _exploded = bomb->Exploded.Connect([this] { Blast(); });
    _sinceBlast = -1;
    // OnDisable leaves the flash as it is, so one cut short is hidden here.
    if (MeshRenderer* flash = _flash.Get()) flash->Owner().SetActive(false);
}

void BombFeel::OnDisable() {
    _exploded.Reset();
    EndShake();
}

void BombFeel::Update() {
    auto* bomb = Owner().GetComponent<Controllers::BombController>();
    const bool live = bomb && bomb->Live();
    if (MeshRenderer* glow = _glow.Get(); glow && glow->Owner().ActiveSelf() != live) glow->Owner().SetActive(live);
    if (live) Breathe();
    if (_sinceBlast >= 0) AnimateBlast();
}

void BombFeel::Breathe() {
    MeshRenderer* glow = _glow.Get();
    if (!glow) return;
    // A slow breath, about one a second: a warning, not a flicker.
    const float k = 0.5f + 0.5f * std::sin(static_cast<float>(Time::Now()) * 6.0f);
    // k runs from 0 to 1, so alpha goes from 0.18 to 0.45 and the size from 1 to 1.12 times
    // _glowScale.
    glow->color.a = 0.18f + 0.27f * k;
    glow->GetTransform().SetLocalScale(Vec3::One() * (_glowScale * (1.0f + 0.12f * k)));
}

void BombFeel::Blast() {
    _sinceBlast = 0;
    if (MeshRenderer* flash = _flash.Get()) flash->Owner().SetActive(true);
    if (ParticleSystem* smoke = _smoke.Get()) smoke->Play();
    // A second blast during a shake keeps the rotation already saved; saving again would take the
    // wobble for the camera's own turn.
    if (Camera* cam = Camera::Main(); cam && !_shaking) {
        _cameraRotation = cam->GetTransform().LocalRotation();
        _shaking = true;
    }
}

void BombFeel::AnimateBlast() {
    _sinceBlast += Time::DeltaTime();
    const float t = _sinceBlast;
    if (MeshRenderer* flash = _flash.Get()) {
        const float k = std::clamp(t / FlashSeconds, 0.0f, 1.0f);
        // The square root makes the flash swell fastest at first: at t = 0.075, k is 0.25 and the
        // size is already 0.65 of _flashScale.
        flash->GetTransform().SetLocalScale(Vec3::One() * (_flashScale * (0.3f + 0.7f * std::sqrt(k))));
        flash->color.a = 0.95f * (1 - k);
        if (k >= 1) flash->Owner().SetActive(false);
    }
    if (_shaking) {
        Camera* cam = Camera::Main();
        if (cam && t < ShakeSeconds) {
            const float fade = 1 - t / ShakeSeconds;
            const float a = ShakeDegrees * fade;
            const Quat wobble = Quat::Euler({a * std::sin(t * 71.0f), a * 0.6f * std::sin(t * 53.0f + 1.3f),
                                             a * 0.8f * std::sin(t * 97.0f + 0.4f)});
            // Built on the saved rotation, not the current one, so wobbles don't add up over
            // frames.
            cam->GetTransform().SetLocalRotation(_cameraRotation * wobble);
        } else {
            EndShake();
        }
    }
    if (t >= std::max(FlashSeconds, ShakeSeconds)) _sinceBlast = -1;
}

void BombFeel::EndShake() {
    if (!_shaking) return;
    if (Camera* cam = Camera::Main()) cam->GetTransform().SetLocalRotation(_cameraRotation);
    _shaking = false;
}

}  // namespace Content
