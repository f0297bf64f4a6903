#pragma once
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace Platform {
class GameObject;
class MeshRenderer;
class ParticleSystem;
}  // namespace Platform
namespace Controllers {
class BombController;
}

namespace Content {

// Makes a bomb's danger readable: while armed, a red glow breathes round it; when it goes
// off (its bomb tells it), a white flash swells and fades, smoke rolls up and the camera shakes
// briefly. It changes nothing of the game's state.
class BombFeel : public Platform::Component {
public:
    // Authored.
    Platform::Ref<Platform::MeshRenderer> _glow;   // a translucent red sphere round the bomb
    Platform::Ref<Platform::MeshRenderer> _flash;  // an unlit sphere, hidden until the blast
    Platform::Ref<Platform::ParticleSystem> _smoke;
    float _glowScale = 1;   // the glow's size at rest
    float _flashScale = 3;  // the flash's largest size

    static constexpr float FlashSeconds = 0.3f;
    static constexpr float ShakeSeconds = 0.35f;
    static constexpr float ShakeDegrees = 1.2f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    unsigned UpdateNeeds() const override { return NeedsUpdate; }

private:
    void Blast();
    void Breathe();
    void AnimateBlast();
    void EndShake();

    Platform::Subscription _exploded;
    float _sinceBlast = -1;
    bool _shaking = false;
    Platform::Quat _cameraRotation{};  // the camera's own turn, given back when the shake ends
};

}  // namespace Content
