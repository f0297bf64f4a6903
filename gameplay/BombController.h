#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace Platform {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace Platform
namespace SoundPool {
class SoundConfig;
}

namespace Controllers {

// A bomb beside the plank: explodes when the plank (tagged "Vantrel") enters its trigger
// volume while bombs are armed, which loses the level.
class BombController : public Platform::Component {
public:
    SoundPool::SoundConfig* _explosionSound = nullptr;
    Platform::Transform* _bomb = nullptr;
    std::vector<Platform::GameObject*> _fireFX;
    Platform::ParticleSystem* _explosionFX = nullptr;

    // Raised when this bomb goes off, before the level is lost.
    Platform::Event<> Exploded;

    void SetParameters(Platform::Vec3 position);
    void ResetBomb();
    bool Live() const;

protected:
    void OnEnable() override;  // a bomb out of the pool is armed again
    void OnTriggerEnter(Platform::Collider& other) override;
    unsigned UpdateNeeds() const override { return 0; }
};

}  // namespace Controllers
