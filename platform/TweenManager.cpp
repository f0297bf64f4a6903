/*
 * Runs tweens and sequences on timelines held in reusable slots. Create takes a slot and lists it
 * as active, the factory methods fill in one element and pass it through Make, and TweenPhase
 * advances the list in order. Killing only marks a timeline; Sweep later drops what is over, and
 * Release frees the slot under a new generation so that old handles resolve to null. While _busy
 * is set no kill sweeps, because a callback or destructor may be running inside the list being
 * walked.
 */
#include "platform/TweenManager.h"

#include <algorithm>
#include <utility>

namespace Platform {

TweenManager& Tweens() { return Engine::Current().System<TweenManager>(); }

TweenManager::TweenManager() {
    constexpr std::size_t expected = 64;
    _slots.reserve(expected);
    _active.reserve(expected);
    _free.reserve(expected);
}

TweenManager::~TweenManager() = default;

TweenHandle TweenManager::Create(bool standalone) {
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        // Timelines sit behind pointers, so one that is advancing keeps its address when its
        // callback makes a tween and _slots grows.
        _slots.push_back({std::make_unique<TweenTimeline>(), 1});
        // Releases push back into these; growing them now keeps the frame free of allocation.
        _free.reserve(_slots.capacity());
        _active.reserve(_slots.capacity());
    }
    _slots[index].timeline->Begin(standalone);
    _active.push_back(index);
    return {this, _lifetime.Token(), index, _slots[index].generation};
}

TweenTimeline* TweenManager::Find(std::uint32_t slot, std::uint32_t generation) const {
    // The generation tells uses of a slot apart: a handle made at generation 1 finds nothing once
    // the slot is released and moves to 2.
    if (slot >= _slots.size() || _slots[slot].generation != generation) return nullptr;
    TweenTimeline* timeline = _slots[slot].timeline.get();
    // A killed timeline keeps its generation until the sweep, so it has to be ruled out
    // separately.
    return timeline->Live() ? timeline : nullptr;
}

Sequence TweenManager::NewSequence() { return Sequence(Create(false)); }

Tween TweenManager::Make(TweenElement element) {
    TweenHandle handle = Create(true);
    _slots[handle.slot].timeline->Append(std::move(element));
    return Tween(std::move(handle));
}

TweenElement TweenManager::TransformTween(TweenElement::Kind kind, GameObject& target, Vec3 to, float duration) {
    TweenElement element;
    element.kind = kind;
    // A negative duration becomes 0, which keeps the element's end from falling before its start.
    element.duration = std::max(duration, 0.0f);
    element.hasTarget = true;
    element.target = Ref<GameObject>(&target);
    element.to = to;
    return element;
}

Tween TweenManager::Move(GameObject& target, Vec3 to, float duration) {
    return Make(TransformTween(TweenElement::Kind::Position, target, to, duration));
}

Tween TweenManager::MoveLocal(GameObject& target, Vec3 to, float duration) {
    return Make(TransformTween(TweenElement::Kind::LocalPosition, target, to, duration));
}

Tween TweenManager::MoveX(GameObject& target, float x, float duration) {
    // Only x is read, because the axis set below limits the move to it; the zeros are never
    // written to the object.
    TweenElement element = TransformTween(TweenElement::Kind::Position, target, {x, 0, 0}, duration);
    element.axis = 0;
    return Make(std::move(element));
}

Tween TweenManager::MoveY(GameObject& target, float y, float duration) {
    TweenElement element = TransformTween(TweenElement::Kind::Position, target, {0, y, 0}, duration);
    element.axis = 1;
    return Make(std::move(element));
}

Tween TweenManager::MoveZ(GameObject& target, float z, float duration) {
    TweenElement element = TransformTween(TweenElement::Kind::Position, target, {0, 0, z}, duration);
    element.axis = 2;
    return Make(std::move(element));
}

Tween TweenManager::RotateLocal(GameObject& target, Vec3 eulerDegrees, float duration) {
    return Make(TransformTween(TweenElement::Kind::LocalEuler, target, eulerDegrees, duration));
}

Tween TweenManager::Rotate(GameObject& target, Quat to, float duration) {
    TweenElement element = TransformTween(TweenElement::Kind::Rotation, target, {}, duration);
    // A rotation tween takes its goal from here, so the vector passed above stays unused.
    element.toRotation = to.Normalized();
    return Make(std::move(element));
}

Tween TweenManager::Scale(GameObject& target, Vec3 to, float duration) {
    return Make(TransformTween(TweenElement::Kind::LocalScale, target, to, duration));
}

Tween TweenManager::Scale(GameObject& target, float uniform, float duration) {
    return Scale(target, {uniform, uniform, uniform}, duration);
}

Tween TweenManager::PunchScale(GameObject& target, Vec3 punch, float duration, int vibrato, float elasticity) {
    TweenElement element = TransformTween(TweenElement::Kind::PunchScale, target, punch, duration);
    element.vibrato = std::max(vibrato, 1);
    element.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return Make(std::move(element));
}

Tween TweenManager::To(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                       Ref<GameObject> target) {
    TweenElement element;
    element.kind = TweenElement::Kind::Float;
    element.duration = std::max(duration, 0.0f);
    // Remembers whether a target was given at all. A tween made without one is then not mistaken
    // for one whose target has been destroyed.
    element.hasTarget = static_cast<bool>(target);
    element.target = std::move(target);
    element.to.x = to;
    element.getFloat = std::move(get);
    element.setFloat = std::move(set);
    return Make(std::move(element));
}

Tween TweenManager::Fade(std::function<float()> get, std::function<void(float)> set, float alpha, float duration,
                         Ref<GameObject> target) {
    // This clamp bounds the goal, so alpha 1.5 becomes 1; the flag set next bounds the values on
    // the way there.
    Tween tween = To(std::move(get), std::move(set), std::clamp(alpha, 0.0f, 1.0f), duration, std::move(target));
    if (TweenElement* element = tween.Element()) element->clamp01 = true;
    return tween;
}

Tween TweenManager::Value(float from, float to, std::function<void(float)> set, float duration,
                          Ref<GameObject> target) {
    Tween tween = To(nullptr, std::move(set), to, duration, std::move(target));
    if (TweenElement* element = tween.Element()) {
        // With this flag and no getter, Capture leaves the start as given here. Both are set
        // before the first update can reach the tween.
        element->hasFrom = true;
        element->from.x = from;
    }
    return tween;
}

Tween TweenManager::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration,
                       Ref<GameObject> target) {
    TweenElement element;
    element.kind = TweenElement::Kind::Vector;
    element.duration = std::max(duration, 0.0f);
    element.hasTarget = static_cast<bool>(target);
    element.target = std::move(target);
    element.to = to;
    element.getVector = std::move(get);
    element.setVector = std::move(set);
    return Make(std::move(element));
}

bool TweenManager::TakeTween(const TweenHandle& handle, TweenElement& out) {
    TweenTimeline* timeline = handle.Resolve();
    if (!timeline || !timeline->Standalone() || timeline->Elements().empty()) return false;
    // The element has to be moved out before the kill, which may sweep at once and reset the
    // timeline.
    out = std::move(timeline->Elements().front());
    timeline->Elements().clear();
    Kill(handle);
    return true;
}

void TweenManager::Kill(const TweenHandle& handle) {
    if (TweenTimeline* timeline = handle.Resolve()) timeline->Kill();
    // During an update or sweep the mark is enough, as the Sweep at the end of TweenPhase or the
    // one already running follows.
    if (!_busy) Sweep();
}

int TweenManager::Kill(const GameObject* target) {
    if (!target) return 0;
    int stopped = 0;
    for (std::uint32_t index : _active) {
        TweenTimeline& timeline = *_slots[index].timeline;
        // Timelines already killed but not yet swept are skipped, so their tweens are not counted
        // twice.
        if (!timeline.Live()) continue;
        for (TweenElement& element : timeline.Elements()) {
            if (element.inert || !element.hasTarget || element.target.Get() != target) continue;
            // Marking the step inert also keeps a repeated call from counting it again: two steps
            // on the target return 2 the first time and 0 the next.
            element.inert = true;
            ++stopped;
            if (timeline.Standalone()) timeline.Kill();
        }
    }
    if (!_busy) Sweep();
    return stopped;
}

void TweenManager::Clear() {
    for (std::uint32_t index : _active) _slots[index].timeline->Kill();
    if (!_busy) Sweep();
}

int TweenManager::ActiveCount() const {
    int live = 0;
    // Timelines marked as over may still be listed, so the size of _active can exceed this count.
    for (std::uint32_t index : _active) live += _slots[index].timeline->Live();
    return live;
}

void TweenManager::TweenPhase(float dt) {
    _busy = true;
    // Sequences made by callbacks of this update join the list behind this count and start
    // with the next update.
    const std::size_t count = _active.size();
    // The list is indexed afresh on each pass because a callback may make a tween and reallocate
    // it. Kills do not remove entries meanwhile, so the first count positions stay put.
    for (std::size_t i = 0; i < count; ++i) _slots[_active[i]].timeline->Advance(dt);
    _busy = false;
    Sweep();
}

void TweenManager::Release(std::uint32_t slot) {
    // Reset comes before the slot is put on the free list. A handler destroyed here may make a
    // tween, and that tween must not be given the slot still being reset.
    _slots[slot].timeline->Reset();
    ++_slots[slot].generation;
    _free.push_back(slot);
}

void TweenManager::Sweep() {
    // Over timelines are let go only here, never while one of their callbacks is running.
    // Letting go destroys handler captures, whose destructors may kill or make tweens: those
    // only mark, and this loop sees what they add.
    const bool wasBusy = std::exchange(_busy, true);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _active.size(); ++i) {
        // Copied out, since Release may lead to new entries that reallocate _active.
        const std::uint32_t index = _active[i];
        // Compacts in place and keeps the order of play: 4, 7, 9 with 7 over becomes 4, 9. The
        // write position never passes the read position, so no unread entry is overwritten.
        if (_slots[index].timeline->Live()) _active[kept++] = index;
        else Release(index);
    }
    // Cut only after the loop, when entries added during it have been moved down too. A kept
    // timeline that a later destructor kills stays listed until the next sweep.
    _active.resize(kept);
    _busy = wasBusy;
}

}  // namespace Platform
