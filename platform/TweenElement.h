#pragma once
#include <cstdint>
#include <functional>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/TweenEase.h"

namespace Platform {

// One step of a tween timeline: a callback at a time, or a tween of one value over a span.
// A tween reads its start value the first time its timeline reaches it and keeps it for
// every later loop, so a looping timeline restarts from the same values.
struct TweenElement {
    enum class Kind : std::uint8_t {
        Callback,
        Position,       // world position, all axes or one
        LocalPosition,  // all axes or one
        LocalEuler,     // per axis, the shorter way round
        Rotation,       // world rotation, spherical
        LocalScale,
        PunchScale,     // oscillates around the start scale and comes back to it
        Float,          // through a getter (or a given start) and a setter
        Vector,         // through a getter and a setter
    };

    Kind kind = Kind::Callback;
    double start = 0;     // seconds into the timeline
    double duration = 0;  // seconds; 0 for a callback
    Ease ease = DefaultEase;
    int axis = -1;  // moves: -1 for all axes, else 0..2
    bool hasTarget = false;
    bool hasFrom = false;  // a float tween with a given start value
    bool clamp01 = false;  // fades stay within [0, 1] even when the easing overshoots
    Ref<GameObject> target;
    Vec3 from{}, to{};  // float tweens use x; a punch keeps its strength in `to`
    Vec3 way{};  // LocalEuler: signed degrees to turn per axis, found when captured
    Quat fromRotation{}, toRotation{};
    int vibrato = 10;
    float elasticity = 1;

    std::function<void()> action;  // a callback's action, or a tween's completion handler
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<Vec3()> getVector;
    std::function<void(Vec3)> setVector;

    // Per-loop state; `captured` and `inert` last for the life of the element.
    bool captured = false;
    bool reached = false;
    bool done = false;
    bool inert = false;  // its target is gone or was killed: it does nothing any more

    bool IsCallback() const { return kind == Kind::Callback; }
    bool TargetLost() const { return hasTarget && !target; }
    double End() const { return start + duration; }

    // Reads the start value (once), the first time the timeline reaches the tween.
    void Capture();
    // Writes the value at time fraction p in [0, 1]; at 1 exactly the target.
    void Apply(float p);
};

}  // namespace Platform
