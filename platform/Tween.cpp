/*
 * Turns calls on a tween into edits or queries of the timeline behind its handle, resolving the
 * handle anew each time. Once that timeline is over, setters do nothing and queries give false or
 * 0.
 */
#include "platform/Tween.h"

#include "platform/TweenManager.h"

namespace Platform {

TweenElement* Tween::Element() const {
    TweenTimeline* timeline = _handle.Resolve();
    // A standalone timeline holds its tween as the front element; a sequence's steps are not
    // reachable from here.
    if (!timeline || !timeline->Standalone() || timeline->Elements().empty()) return nullptr;
    return &timeline->Elements().front();
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenElement* element = Element()) element->ease = ease;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenElement* element = Element()) element->action = std::move(callback);
    return *this;
}

void Tween::Kill() {
    if (_handle.Resolve()) _handle.manager->Kill(_handle);
}

bool Tween::IsActive() const { return _handle.Resolve() != nullptr; }

bool Tween::IsPlaying() const {
    TweenTimeline* timeline = _handle.Resolve();
    return timeline && timeline->GetState() == TweenTimeline::State::Playing;
}

float Tween::Duration() const {
    TweenTimeline* timeline = _handle.Resolve();
    return timeline ? static_cast<float>(timeline->Duration()) : 0.0f;
}

}  // namespace Platform
