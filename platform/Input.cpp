#include "platform/Input.h"

namespace Platform {

void Input::Queue(const Event& e) {
    _queue.push_back(e);
    if (_hook) _hook(e.kind, e.position, e.touch);
}

void Input::QueueDown(Vec2 position, bool touch) { Queue({Event::Kind::Down, position, touch}); }
void Input::QueueMove(Vec2 position) { Queue({Event::Kind::Move, position, false}); }
void Input::QueueUp() { Queue({Event::Kind::Up, {}, false}); }
void Input::QueueCancel() { Queue({Event::Kind::Cancel, {}, false}); }
void Input::QueueBack() { Queue({Event::Kind::Back, {}, false}); }

void Input::BeginFrame() {
    _wentDown = _wentUp = _cancelled = false;
    _pressConsumed = false;
    _back = _backTaken = false;
    // Moves apply at once; the first press change ends this frame's share of the queue. A back
    // ends it too, so that two backs are two frames (two windows closed, one each).
    while (!_queue.empty()) {
        Event e = _queue.front();
        if (e.kind == Event::Kind::Move) {
            _position = e.position;
            _queue.pop_front();
            continue;
        }
        if (e.kind == Event::Kind::Back) {
            if (_back) break;
            _back = true;
            _queue.pop_front();
            continue;
        }
        if (e.kind == Event::Kind::Down) {
            if (_held) {  // a second down without an up: treat the first as released
                _held = false;
                _wentUp = true;
                break;
            }
            _position = e.position;
            _touch = e.touch;
            _held = _wentDown = true;
        } else {
            if (!_held) {
                _queue.pop_front();
                continue;
            }
            _held = false;
            _wentUp = true;
            _cancelled = e.kind == Event::Kind::Cancel;
        }
        _queue.pop_front();
        break;
    }
}

}  // namespace Platform
