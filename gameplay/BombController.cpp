#include "gameplay/BombController.h"

#include "foundation/Vibration.h"
#include "gameplay/GameController.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "sound/SoundManager.h"

namespace Controllers {
namespace {
constexpr std::int64_t ExplosionPulseMs = 100;
}

void BombController::SetParameters(Platform::Vec3 position) {
    for (Platform::GameObject* fx : _fireFX) fx->SetActive(true);
    GetTransform().SetPosition(position);
}

void BombController::ResetBomb() {
    if (!_bomb || _bomb->Owner().ActiveSelf()) return;
    _bomb->Owner().SetActive(true);
    for (Platform::GameObject* fx : _fireFX) fx->SetActive(true);
}

void BombController::OnEnable() { ResetBomb(); }

bool BombController::Live() const { return _bomb && _bomb->Owner().ActiveSelf(); }

void BombController::OnTriggerEnter(Platform::Collider& other) {
    GameController* game = GameController::Instance();
    if (!other.Owner().CompareTag("Vantrel") || !game || !game->ReadyToBoom()) return;
    // Only a level in play is lost; a plank that meets the bomb while its level is ending or
    // being skipped leaves the bomb as it is.
    if (!game->Accepts(LevelEntry::Loss)) return;
    if (_explosionFX) _explosionFX->Play();
    Vibration::Vibrate(ExplosionPulseMs);
    for (Platform::GameObject* fx : _fireFX) fx->SetActive(false);
    SoundPool::SoundManager::Instance()->PlayEffect(_explosionSound);
    if (_bomb) _bomb->Owner().SetActive(false);
    Exploded.Raise();
    game->ActivateLoseState();
}

}  // namespace Controllers
