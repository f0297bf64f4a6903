#pragma once
#include <functional>
#include <utility>

#include "platform/TweenEase.h"
#include "platform/TweenHandle.h"

namespace Platform {

struct TweenElement;

// A tween made by the tween manager (Tweens().Move(...), .Scale(...), .Fade(...)). Left alone
// it plays by itself from the next tween update; handed to a sequence (Append, Join, Insert)
// it becomes a step of that sequence instead, and this handle reads as over. Set its easing
// and completion before handing it on. A default-made Tween is empty and does nothing.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // Runs when the tween reaches its end (not when it is killed or its target is destroyed).
    Tween& OnComplete(std::function<void()> callback);
    void Kill();  // stops where it stands, without completing

    bool IsActive() const;   // made and not yet finished, killed or handed to a sequence
    bool IsPlaying() const;  // active and past its first update
    float Duration() const;

private:
    friend class TweenManager;
    friend class Sequence;
    explicit Tween(TweenHandle handle) : _handle(std::move(handle)) {}
    TweenElement* Element() const;

    TweenHandle _handle;
};

}  // namespace Platform
