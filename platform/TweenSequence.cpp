/*
 * Forwards the calls on a sequence handle to the timeline it names, resolving the handle afresh
 * each time so that one whose sequence is over changes nothing. Steps go through Building, which
 * accepts them only while the timeline is pending; loops, completion and the owner link need just
 * a live one. A tween arrives as a handle of its own, and Add takes its element out of the manager
 * before placing it.
 */
#include "platform/TweenSequence.h"

#include <string>

#include "platform/Fail.h"
#include "platform/Log.h"
#include "platform/TweenManager.h"

namespace Platform {
namespace {
enum Placement { AppendIt, JoinIt, InsertIt };
}

// Null means the step was refused and a warning logged; callers then skip it and the call chain
// goes on.
TweenTimeline* Sequence::Building(const char* what) const {
    TweenTimeline* timeline = _handle.Resolve();
    if (timeline && timeline->CanChange()) return timeline;
    Log::Warning(std::string("Tween sequence: ") + what +
                 " ignored, the sequence is already playing or over");
    return nullptr;
}

Sequence& Sequence::Add(Tween& tween, int how, double time) {
    TweenTimeline* timeline = Building("adding a tween");
    if (!timeline) {
        tween.Kill();  // a refused tween does not go on playing by itself
        return *this;
    }
    TweenElement element;
    // Taking the element out of its slot keeps the tween from also playing by itself. The manager
    // pointer needs no check, since Building found a timeline through the same handle.
    FULCRUM_REFUSE_IF(!_handle.manager->TakeTween(tween._handle, element),
                      "Tween sequence: the tween was already used or is over", *this);
    if (how == AppendIt) timeline->Append(std::move(element));
    else if (how == JoinIt) timeline->Join(std::move(element));
    else timeline->Insert(time, std::move(element));
    return *this;
}

// The 0 is filler: Add reads the time only for InsertIt.
Sequence& Sequence::Append(Tween tween) { return Add(tween, AppendIt, 0); }
Sequence& Sequence::Join(Tween tween) { return Add(tween, JoinIt, 0); }
Sequence& Sequence::Insert(float time, Tween tween) { return Add(tween, InsertIt, time); }

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenTimeline* timeline = Building("an interval")) timeline->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenTimeline* timeline = Building("a callback")) timeline->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (TweenTimeline* timeline = Building("a callback")) timeline->InsertCallback(time, std::move(callback));
    return *this;
}

// Not held back by Building, so the count can still change during play; the timeline turns 0 into
// 1.
Sequence& Sequence::SetLoops(int loops) {
    if (TweenTimeline* timeline = _handle.Resolve()) timeline->SetLoops(loops);
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
    if (TweenTimeline* timeline = _handle.Resolve()) timeline->SetOnComplete(std::move(callback));
    return *this;
}

Sequence& Sequence::SetLinkToken(const std::shared_ptr<bool>& alive) {
    if (TweenTimeline* timeline = _handle.Resolve()) timeline->SetLink(alive);
    return *this;
}

void Sequence::Kill() {
    // Resolving first keeps an empty handle, whose manager is null, from being dereferenced.
    if (_handle.Resolve()) _handle.manager->Kill(_handle);
}

bool Sequence::IsActive() const { return _handle.Resolve() != nullptr; }

bool Sequence::IsPlaying() const {
    TweenTimeline* timeline = _handle.Resolve();
    return timeline && timeline->GetState() == TweenTimeline::State::Playing;
}

float Sequence::Duration() const {
    TweenTimeline* timeline = _handle.Resolve();
    // Reads 0 once the sequence is over, so take the length before that.
    return timeline ? static_cast<float>(timeline->Duration()) : 0.0f;
}

}  // namespace Platform
