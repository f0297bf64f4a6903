#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace Platform {
class GameObject;
class MeshRenderer;
class Text;
class Transform;
}  // namespace Platform
namespace Controllers {
class GameController;
class SphereController;
}  // namespace Controllers
namespace SoundPool {
class SoundConfig;
}

namespace Content {

// What the player feels the moment the last sphere balances the plank, while the level's own
// win timeline runs on untouched: a chime, the board flashing, the spheres on it bouncing, and
// the coins earned rising as "+10" from the plank into the coin counter, which then counts
// them. The level flow tells it of the balance (its move to the winning phase); it changes
// nothing of the game's state.
class WinFeel : public Platform::Component {
public:
    // Authored.
    SoundPool::SoundConfig* _winSound = nullptr;
    SoundPool::SoundConfig* _coinSound = nullptr;  // as coins land in the counter
    Platform::Ref<Platform::GameObject> _counter;  // the coin counter, punched when coins land
    Platform::Ref<Platform::Text> _coinsText;      // its number
    Platform::Ref<Platform::GameObject> _flyer;    // the "+10" label, a child of the canvas
    Platform::Ref<Platform::Text> _flyerText;

    static constexpr float FlashSeconds = 0.5f;
    static constexpr float BounceSeconds = 0.35f;
    static constexpr float RiseSeconds = 0.35f;
    static constexpr float FlySeconds = 0.85f;  // after the rise, to the counter
    static constexpr float PunchSeconds = 0.25f;

    // Seconds since the last balancing drop, or a negative number when there was none yet.
    float SinceBalance() const { return _since; }

protected:
    void Start() override;
    void Update() override;
    unsigned UpdateNeeds() const override { return NeedsUpdate; }

private:
    void Begin();
    void Animate();
    void Finish();
    void ShowCoins();

    struct Bounced {
        Platform::Ref<Controllers::SphereController> sphere;
        Platform::Vec3 scale;
    };
    float _since = -1;
    bool _balanced = false;  // as the flow last told
    bool _beginDue = false;  // a balance told since the last frame: the feel begins on the next one
    Platform::Ref<Controllers::GameController> _game;  // the flow it follows, from its start
    Platform::Subscription _phase;
    bool _flying = false;
    std::vector<Bounced> _bounced;
    Platform::Ref<Platform::MeshRenderer> _board;
    Platform::Color _boardColor{};
    Platform::Vec2 _from{}, _to{};  // the flight, in canvas units from the canvas's top-left
    int _earned = 0;
    int _shownCoins = -1;  // the balance the counter shows, -1 before its first showing
};

}  // namespace Content
