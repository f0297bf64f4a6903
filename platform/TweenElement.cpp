/*
 * Reads a tween's start value once, then writes a value for each time fraction it is given.
 * Capture has to come before Apply, which blends the stored start with the target by the eased
 * fraction. Transform kinds whose object is gone, and value kinds without a setter, write nothing.
 */
#include "platform/TweenElement.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {
Vec3 Lerp(Vec3 a, Vec3 b, float e) { return a + (b - a) * e; }

float Component(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

void SetComponent(Vec3& v, int axis, float value) {
    if (axis == 0) v.x = value;
    else if (axis == 1) v.y = value;
    else v.z = value;
}

// A moved value: every axis, or one axis written into the value as it stands now (something
// else may be moving the other axes meanwhile).
Vec3 Moved(Vec3 current, Vec3 from, Vec3 to, int axis, float e) {
    if (axis < 0) return Lerp(from, to, e);
    const float a = Component(from, axis);
    // Only this axis is blended: from 2 to 10 at 0.25 writes 4, while the other two keep their
    // current values.
    SetComponent(current, axis, a + (Component(to, axis) - a) * e);
    return current;
}

// Damped oscillation: `cycles` swings that shrink to nothing by the end; the swings to the
// other side are scaled by the elasticity (0: only towards the punch).
Vec3 PunchOffset(Vec3 punch, int vibrato, float elasticity, float duration, float p) {
    // Vibrato is swings per second, so 10 over 0.3 seconds gives 3. Rounding to a whole number, at
    // least 1, lets the sine finish on a full swing.
    const int cycles = std::max(1, static_cast<int>(std::lround(vibrato * std::max(duration, 0.0f))));
    float wave = std::sin(p * static_cast<float>(cycles) * 2 * Pi);
    if (wave < 0) wave *= elasticity;
    // The factor 1 - p is the damping: with one cycle, p 0.25 is the sine's peak and yields 0.75
    // of the punch.
    return punch * (wave * (1 - p));
}
}  // namespace

void TweenElement::Capture() {
    if (captured) return;
    // Set even if the target is already gone, so a later loop never reads a different start.
    captured = true;
    GameObject* object = target.Get();
    Transform* t = object ? &object->GetTransform() : nullptr;
    switch (kind) {
        case Kind::Position: from = t ? t->Position() : from; break;
        case Kind::LocalPosition: from = t ? t->LocalPosition() : from; break;
        case Kind::LocalEuler:
            if (t) {
                // From 350 to 10 degrees the way is +20, not -340.
                from = t->LocalEulerAngles();
                // The way to go, per axis, never more than half a turn.
                way = {DeltaAngle(from.x, to.x), DeltaAngle(from.y, to.y), DeltaAngle(from.z, to.z)};
            }
            break;
        case Kind::Rotation: fromRotation = t ? t->Rotation() : fromRotation; break;
        case Kind::LocalScale:
        case Kind::PunchScale: from = t ? t->LocalScale() : from; break;
        case Kind::Float:
            // A given start takes precedence over the getter.
            if (!hasFrom && getFloat) from.x = getFloat();
            break;
        case Kind::Vector:
            if (getVector) from = getVector();
            break;
        case Kind::Callback: break;
    }
}

void TweenElement::Apply(float p) {
    const bool end = p >= 1;
    const float e = end ? 1.0f : EaseValue(ease, p);
    GameObject* object = target.Get();
    Transform* t = object ? &object->GetTransform() : nullptr;
    switch (kind) {
        case Kind::Position:
            if (t) t->SetPosition(Moved(t->Position(), from, to, axis, e));
            break;
        case Kind::LocalPosition:
            if (t) t->SetLocalPosition(Moved(t->LocalPosition(), from, to, axis, e));
            break;
        case Kind::LocalEuler:
            // The end writes the target angles themselves, since start plus way may be a full turn
            // off: 350 + 20 is 370, not 10.
            if (t) t->SetLocalEulerAngles(end ? to : from + way * e);
            break;
        case Kind::Rotation:
            if (t) t->SetRotation(end ? toRotation : Quat::Slerp(fromRotation, toRotation, e));
            break;
        case Kind::LocalScale:
            if (t) t->SetLocalScale(Lerp(from, to, e));
            break;
        case Kind::PunchScale:
            // The eased fraction drives both swing and damping, so the easing also shifts when the
            // swings happen. The end restores the captured scale without rounding error.
            if (t) t->SetLocalScale(end ? from : from + PunchOffset(to, vibrato, elasticity, static_cast<float>(duration), e));
            break;
        case Kind::Float:
            if (setFloat) {
                float v = from.x + (to.x - from.x) * e;
                // An overshooting ease may give 1.1 on a fade from 0 to 1; the setter then
                // receives 1.
                if (clamp01) v = std::clamp(v, 0.0f, 1.0f);
                setFloat(v);
            }
            break;
        case Kind::Vector:
            if (setVector) setVector(Lerp(from, to, e));
            break;
        case Kind::Callback: break;
    }
}

}  // namespace Platform
