#pragma once
#include <deque>
#include <functional>

#include "platform/Math.h"

namespace Platform {

// The primary pointer (mouse or first touch), in screen pixels with the origin at the
// top-left. The host queues raw events; each frame takes at most one press change, so a
// press and release that arrive within one frame are still seen as two frames.
class Input {
public:
    enum class EventKind { Down, Move, Up, Cancel, Back };
    // Told of every event a host queues, in order (a session recorder writes them down).
    using QueueHook = std::function<void(EventKind kind, Vec2 position, bool touch)>;
    void SetQueueHook(QueueHook hook) { _hook = std::move(hook); }

    // Host side.
    void QueueDown(Vec2 position, bool touch = false);
    void QueueMove(Vec2 position);
    void QueueUp();
    void QueueCancel();  // a cancelled touch: released without a click
    // The player's "back": Esc, or the browser's Back button. Seen by the next frame only;
    // it changes nothing of the pointer.
    void QueueBack();
    void BeginFrame();   // called by the engine at the start of a frame

    // Game side.
    Vec2 Position() const { return _position; }
    bool WentDown() const { return _wentDown; }
    bool Held() const { return _held; }
    bool WentUp() const { return _wentUp; }
    bool Cancelled() const { return _cancelled; }
    bool IsTouch() const { return _touch; }
    // This frame's back, unless something drawn over everything took it.
    bool BackPressed() const { return _back && !_backTaken; }
    // A full-screen layer answers this frame's back itself (the video of an ad closes): what
    // lies under it does not see it. Whether it came at all: BackPressed() before taking.
    bool TakeBack() {
        const bool pressed = BackPressed();
        _backTaken = true;
        return pressed;
    }
    int TouchCount() const { return _touch && (_held || _wentUp) ? 1 : 0; }

    // The interface took this frame's press; 3-D objects do not see it.
    void ConsumePress() { _pressConsumed = true; }
    bool PressConsumed() const { return _pressConsumed; }

private:
    struct Event {
        using Kind = EventKind;
        Kind kind;
        Vec2 position;
        bool touch;
    };
    void Queue(const Event& e);

    std::deque<Event> _queue;
    QueueHook _hook;
    Vec2 _position{};
    bool _wentDown = false, _held = false, _wentUp = false, _cancelled = false, _touch = false;
    bool _pressConsumed = false;
    bool _back = false, _backTaken = false;
};

}  // namespace Platform
