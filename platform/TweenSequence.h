#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "platform/Tween.h"
#include "platform/TweenHandle.h"

namespace Platform {

// A timeline of tweens and callbacks: Sequence seq = Tweens().NewSequence();
//   seq.Append(Tweens().MoveLocal(sphere, gluePos, 0.2f)).AppendCallback([this] { Glue(); });
// It is built at once and starts by itself on the next tween update, at time 0; from then on
// it is locked. Times are seconds from its start. Callbacks run in the tween update of the
// frame whose time first reaches theirs, after the tweens that end by then. A step whose
// target object is destroyed stops silently; the other steps and callbacks go on.
// The handle is cheap to copy; once the sequence is over (completed or killed) every call on
// it does nothing and IsActive() is false. A default-made Sequence is such an empty handle.
class Sequence {
public:
    Sequence() = default;

    Sequence& Append(Tween tween);             // after everything placed so far
    Sequence& Join(Tween tween);               // together with the last tween or interval placed
    Sequence& Insert(float time, Tween tween);  // at a fixed time
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);
    Sequence& SetLoops(int loops);  // -1: forever; every loop restarts from the start values
    Sequence& OnComplete(std::function<void()> callback);  // after the last loop
    // Ends the sequence silently when `owner` (a scene object or component) is destroyed, so
    // its callbacks never reach a destroyed owner.
    template <class T>
    Sequence& SetLink(const T& owner) {
        return SetLinkToken(owner.LifetimeToken());
    }

    void Kill();  // stops where it stands: nothing completes and no callback runs any more

    bool IsActive() const;   // made and not yet completed or killed
    bool IsPlaying() const;  // active and past its first update
    float Duration() const;  // seconds of one loop

private:
    friend class TweenManager;
    explicit Sequence(TweenHandle handle) : _handle(std::move(handle)) {}
    Sequence& Add(Tween& tween, int how, double time);
    Sequence& SetLinkToken(const std::shared_ptr<bool>& alive);
    TweenTimeline* Building(const char* what) const;

    TweenHandle _handle;
};

}  // namespace Platform
