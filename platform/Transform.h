#pragma once
#include <vector>

#include "platform/Math.h"

namespace Platform {

class GameObject;

// Placement of a scene object: local position, rotation and scale relative to its parent.
// World values are derived through the parent chain and kept until something above or at this
// transform changes: every local setter and every re-parenting marks the transform and its
// whole subtree stale, and the next read recomputes only the stale part of the chain.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& Owner() const { return *_owner; }

    Vec3 LocalPosition() const { return _localPosition; }
    Quat LocalRotation() const { return _localRotation; }
    Vec3 LocalScale() const { return _localScale; }
    Vec3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalPosition(Vec3 p) {
        _localPosition = p;
        MarkStale();
    }
    void SetLocalRotation(Quat q) {
        _localRotation = q.Normalized();
        MarkStale();
    }
    void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }
    void SetLocalScale(Vec3 s) {
        _localScale = s;
        MarkStale();
    }

    Vec3 Position() const { return World().position; }
    Quat Rotation() const { return World().rotation; }
    Vec3 LossyScale() const { return World().scale; }
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 Up() const { return Rotation() * Vec3{0, 1, 0}; }
    Vec3 Right() const { return Rotation() * Vec3{1, 0, 0}; }
    Vec3 Forward() const { return Rotation() * Vec3{0, 0, 1}; }
    void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }

    Transform* Parent() const { return _parent; }
    // Re-parents; by default the world position, rotation and scale stay as they are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return _children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(ChildCount() > 0 ? 1 << 30 : 0); }
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    Transform* Root();
    Transform* Find(const char* childName) const;     // direct children by name

private:
    friend class Scene;
    struct WorldPlace {
        Vec3 position;
        Quat rotation;
        Vec3 scale{1, 1, 1};
    };
    void DetachFromParent();
    // A stale transform's subtree is stale too, so marking stops at the first stale one.
    void MarkStale();
    const WorldPlace& World() const;

    GameObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vec3 _localPosition{};
    Quat _localRotation{};
    Vec3 _localScale{1, 1, 1};
    mutable WorldPlace _world;
    mutable bool _stale = true;
};

}  // namespace Platform
