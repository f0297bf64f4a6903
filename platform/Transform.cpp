/*
 * Keeps world placement as a lazily refreshed cache over local values, and keeps parent and child
 * links in step. Local writes mark the subtree stale, world writes are first converted into the
 * parent's space, and the next read goes through World(), which climbs only as far as the first
 * fresh ancestor. Links are raw pointers in both directions, so a parent's child list and the
 * child's parent pointer have to change together.
 */
#include "platform/Transform.h"

#include <algorithm>
#include <cstring>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace Platform {

void Transform::MarkStale() {
    if (_stale) return;
    _stale = true;
    for (Transform* child : _children) child->MarkStale();
}

const Transform::WorldPlace& Transform::World() const {
    if (!_stale) return _world;
    if (!_parent) {
        _world = {_localPosition, _localRotation, _localScale};
    } else {
        // The recursion refreshes stale ancestors first. With no rotation, a parent at x 10 with
        // scale 2 puts a child at local x 3 at world x 16.
        const WorldPlace& up = _parent->World();
        _world.position = up.position + up.rotation * Vec3::Scale(up.scale, _localPosition);
        _world.rotation = (up.rotation * _localRotation).Normalized();
        _world.scale = Vec3::Scale(up.scale, _localScale);
    }
    _stale = false;
    return _world;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Position() + Rotation() * Vec3::Scale(LossyScale(), local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 s = LossyScale();
    Vec3 p = Rotation().Inverse() * (world - Position());
    // A zero scale flattens that axis, so no local value can be recovered; 0 is returned instead
    // of dividing by zero.
    return {s.x != 0 ? p.x / s.x : 0, s.y != 0 ? p.y / s.y : 0, s.z != 0 ? p.z / s.z : 0};
}

void Transform::SetPosition(Vec3 world) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
    _localRotation = _parent ? (_parent->Rotation().Inverse() * world).Normalized() : world.Normalized();
    MarkStale();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // World values must be read before detaching, which marks this transform stale and would make
    // them come out relative to no parent.
    Vec3 pos = Position();
    Quat rot = Rotation();
    Vec3 scale = LossyScale();
    DetachFromParent();
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    MarkStale();
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        // World scale is a per-axis product, so dividing undoes it: world scale 6 under a parent
        // scale of 2 becomes local 3. On a zero parent axis the world number is kept as the local
        // one.
        Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
        SetLocalScale({ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                       ps.z != 0 ? scale.z / ps.z : scale.z});
    }
    _owner->GetScene().OnActiveChanged(*_owner);
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
    MarkStale();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[static_cast<std::size_t>(index)];
}

int Transform::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    // Taken out first, so the index counts the other siblings; clamping then lets a huge index
    // mean the end of the list.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

Transform* Transform::Find(const char* childName) const {
    for (Transform* c : _children)
        if (std::strcmp(c->Owner().Name().c_str(), childName) == 0) return c;
    return nullptr;
}

}  // namespace Platform
