#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/Tween.h"
#include "platform/TweenElement.h"
#include "platform/TweenSequence.h"
#include "platform/TweenTimeline.h"

namespace Platform {

// Plays every tween and tween sequence in the frame's tween update. Tweens made here play by
// themselves unless handed to a sequence. Timelines live in reused slots, so once the pool
// has grown to the game's needs a frame allocates nothing; only making a sequence (and the
// captures of its handlers) does.
//   Tweens().NewSequence().AppendInterval(0.5f).AppendCallback([] { Log::Info("half a second"); });
//   Tweens().Scale(button, Vec3::One(), 0.3f).SetEase(Ease::OutBack);
class TweenManager : public EngineSystem {
public:
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    Sequence NewSequence();

    // Tweens of a scene object's transform, from wherever it stands when the tween starts.
    Tween Move(GameObject& target, Vec3 to, float duration);  // world position
    Tween MoveLocal(GameObject& target, Vec3 to, float duration);
    Tween MoveX(GameObject& target, float x, float duration);  // one world axis, the others free
    Tween MoveY(GameObject& target, float y, float duration);
    Tween MoveZ(GameObject& target, float z, float duration);
    // Local rotation to Euler angles (degrees), each axis turning the shorter way round.
    Tween RotateLocal(GameObject& target, Vec3 eulerDegrees, float duration);
    Tween Rotate(GameObject& target, Quat to, float duration);  // world rotation, shortest arc
    Tween Scale(GameObject& target, Vec3 to, float duration);   // local scale
    Tween Scale(GameObject& target, float uniform, float duration);
    // Swings the local scale `vibrato` times a second towards `punch` and back (and, by
    // `elasticity` in [0, 1], beyond the start), dying away and ending exactly at the start.
    Tween PunchScale(GameObject& target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

    // Tweens through a getter and a setter. With a target they stop silently once it is
    // destroyed, so the setter never reaches a destroyed object.
    Tween Fade(std::function<float()> get, std::function<void(float)> set, float alpha, float duration,
               Ref<GameObject> target = {});  // stays within [0, 1]
    Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration,
             Ref<GameObject> target = {});
    Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration,
             Ref<GameObject> target = {});
    Tween Value(float from, float to, std::function<void(float)> set, float duration, Ref<GameObject> target = {});

    // Stops every tween on `target`: tweens of its own are killed, its steps inside sequences
    // go inert while the sequences go on. Returns how many tweens were stopped.
    int Kill(const GameObject* target);
    void Clear();  // kills everything, without completing
    int ActiveCount() const;

    void TweenPhase(float dt) override;

    // Plumbing of the handles.
    TweenTimeline* Find(std::uint32_t slot, std::uint32_t generation) const;
    void Kill(const TweenHandle& handle);
    // Moves a tween that plays by itself out of its slot, to become a sequence's step.
    bool TakeTween(const TweenHandle& handle, TweenElement& out);

private:
    struct Slot {
        std::unique_ptr<TweenTimeline> timeline;
        std::uint32_t generation = 1;
    };

    TweenHandle Create(bool standalone);
    Tween Make(TweenElement element);
    static TweenElement TransformTween(TweenElement::Kind kind, GameObject& target, Vec3 to, float duration);
    void Release(std::uint32_t slot);
    void Sweep();

    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _active;  // in order of making, which is the order of play
    std::vector<std::uint32_t> _free;
    Lifetime _lifetime;
    bool _busy = false;  // advancing or sweeping: kills only mark, the sweep lets go
};

// The current engine's tween manager.
TweenManager& Tweens();

}  // namespace Platform
