/*
 * Keeps a sequence's steps sorted by start time and plays them against an elapsed clock. The
 * building calls all place steps through Place, while Advance moves the clock, lets Evaluate run
 * the steps that are due, and starts further loops as long as time is left over. A step can stop
 * the timeline from inside its own callback, so the state is checked again after each one and a
 * false result unwinds to Advance. Begin must come before building, and building before the first
 * Advance.
 */
#include "platform/TweenTimeline.h"

#include <algorithm>

namespace Platform {

void TweenTimeline::Begin(bool standalone) {
    Reset();
    _state = State::Pending;
    _standalone = standalone;
}

void TweenTimeline::Reset() {
    _elements.clear();  // keeps its capacity for the next sequence in this slot
    _onComplete = nullptr;
    _link.reset();
    _duration = _lastStart = _elapsed = 0;
    _loops = 1;
    _completedLoops = 0;
    _state = State::Free;
    _standalone = false;
}

void TweenTimeline::Place(double start, TweenElement element) {
    element.start = std::max(start, 0.0);
    element.captured = element.reached = element.done = false;
    // The length covers the step that ends last, not the one added last: 1 s at 0 and then 2 s
    // inserted at 0.5 give 2.5, where the next Append starts.
    _duration = std::max(_duration, element.End());
    // After every step that starts at the same time, so equal times run in the order added.
    auto at = std::upper_bound(_elements.begin(), _elements.end(), element.start,
                               [](double t, const TweenElement& e) { return t < e.start; });
    _elements.insert(at, std::move(element));
}

void TweenTimeline::Append(TweenElement element) {
    // Recorded before Place, which moves _duration on; a later Join needs the start of this step,
    // not its end.
    _lastStart = _duration;
    Place(_duration, std::move(element));
}

void TweenTimeline::Join(TweenElement element) { Place(_lastStart, std::move(element)); }

void TweenTimeline::Insert(double time, TweenElement element) {
    _lastStart = std::max(time, 0.0);
    Place(time, std::move(element));
}

void TweenTimeline::AppendInterval(double seconds) {
    // An interval adds no element, only length, yet a Join after it starts together with the
    // interval.
    _lastStart = _duration;
    _duration += std::max(seconds, 0.0);
}

// Leaves _lastStart alone, so a Join after a callback still lines up with the tween or interval
// before it.
void TweenTimeline::InsertCallback(double time, std::function<void()> callback) {
    TweenElement step;
    step.kind = TweenElement::Kind::Callback;
    step.action = std::move(callback);
    Place(time, std::move(step));
}

void TweenTimeline::Kill() {
    if (Live()) _state = State::Killed;
}

void TweenTimeline::Advance(double dt) {
    if (_state == State::Pending) {
        _state = State::Playing;
        _elapsed = 0;
    } else if (_state == State::Playing) {
        _elapsed += dt;
    } else {
        return;
    }
    if (_link && !*_link) {
        Kill();
        return;
    }
    for (;;) {
        const double length = _duration;
        if (_elapsed + Tolerance < length) {
            Evaluate(_elapsed);
            return;
        }
        // The pass is finished at exactly its length, so a long frame still brings each remaining
        // step to its end before the loop is counted.
        if (!Evaluate(length)) return;
        if (_loops >= 0 && ++_completedLoops >= _loops) {  // endless loops need no count
            // Set before the callback runs, so the callback already finds the sequence no longer
            // playing.
            _state = State::Completed;
            if (_onComplete) _onComplete();
            return;
        }
        RestartLoop();
        // An empty loop runs once per update rather than forever within one.
        if (length <= Tolerance) {
            _elapsed = 0;
            return;
        }
        // Time beyond the pass carries over: with a length of 1 and 2.3 elapsed, two passes finish
        // in this update and the third stands at 0.3.
        _elapsed = std::max(_elapsed - length, 0.0);
    }
}

bool TweenTimeline::Evaluate(double time) {
    // Steps cannot be added while playing, so the vector stays put while callbacks run.
    for (TweenElement& element : _elements) {
        if (time + Tolerance < element.start) break;
        if (element.done || element.inert) continue;
        if (!Step(element, time)) return false;
    }
    return true;
}

bool TweenTimeline::Step(TweenElement& element, double time) {
    if (element.IsCallback()) {
        // Marked before the action runs, so the step counts as done whatever the action does; the
        // action may kill the timeline, which the return value reports.
        element.done = true;
        if (element.action) element.action();
        return _state == State::Playing;
    }
    if (element.TargetLost()) {
        element.inert = true;
        // A tween playing on its own ends with its target; in a sequence only this step drops out.
        if (_standalone) Kill();
        return _state == State::Playing;
    }
    if (!element.reached) {
        element.reached = true;
        element.Capture();
    }
    const bool end = time + Tolerance >= element.End();
    // The end gives exactly 1, so the final value is reached even when the time is a hair short.
    // Otherwise a step of 2 s starting at 1 has progress 0.25 at time 1.5; the clamp covers a time
    // just under the start that the tolerance let through.
    const double p = end ? 1.0 : std::clamp((time - element.start) / element.duration, 0.0, 1.0);
    element.Apply(static_cast<float>(p));
    if (!end) return true;
    element.done = true;
    if (element.action) element.action();
    return _state == State::Playing;
}

void TweenTimeline::RestartLoop() {
    // `inert` is not cleared, so a step that lost its target stays skipped in later loops.
    for (TweenElement& element : _elements) element.reached = element.done = false;
}

}  // namespace Platform
