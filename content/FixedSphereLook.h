#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace Platform {
class GameObject;
}
namespace SoundPool {
class SoundConfig;
}

namespace Content {

// How a sphere answers the player. A sphere the level placed itself (its disbalance) shows a
// dark rim and a steel pin through it, so it reads as fixed at a glance; a press it refuses (a
// fixed sphere, or one with another on top) answers with a short shake and a dull knock; and a
// sphere let go where it cannot land flies back to its row with a whoosh. Pooled spheres change
// role between levels, so the look follows the sphere's draggable flag every frame. It changes
// nothing of the game's state.
class FixedSphereLook : public Platform::Component {
public:
    // Authored.
    Platform::Ref<Platform::GameObject> _rim;  // shown for fixed spheres
    Platform::Ref<Platform::GameObject> _pin;  // shown for fixed spheres
    std::vector<Platform::Ref<Platform::GameObject>> _shaken;  // the visible parts a refusal shakes
    SoundPool::SoundConfig* _refuseSound = nullptr;
    SoundPool::SoundConfig* _flyBackSound = nullptr;

    static constexpr float ShakeSeconds = 0.3f;
    static constexpr float ShakeWidth = 0.07f;  // world units, each way

    // A refusal's shake is under way.
    bool Shaking() const { return _shake >= 0; }

protected:
    void Update() override;
    void OnMouseDown() override;
    void OnDisable() override;
    unsigned UpdateNeeds() const override { return NeedsUpdate; }

private:
    void Shake();
    void PlaceShaken(float offset);

    float _shake = -1;  // seconds into the shake, or negative
    bool _wasDragging = false;
    std::vector<Platform::Vec3> _rest;  // the shaken parts' own places
};

}  // namespace Content
