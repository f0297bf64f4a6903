#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/TweenElement.h"

namespace Platform {

// The play state of one tween sequence (a tween played on its own is a sequence of one).
// Steps are kept in time order. A timeline is built while pending and locked once it plays;
// it starts on the first update after it was made, at time 0 and without that update's step.
// Times are doubles compared with a small tolerance, so a step at 0.5 s runs on frame 30 of
// 1/60 s frames (or 25 of 0.02 s) even though float frame steps add up a hair off.
class TweenTimeline {
public:
    enum class State : std::uint8_t { Free, Pending, Playing, Completed, Killed };
    static constexpr double Tolerance = 1e-6;  // seconds

    void Begin(bool standalone);  // a free timeline becomes a new pending one
    void Reset();                 // back to free; lets go of every handler it holds

    // Building (only while pending; the caller checks CanChange).
    bool CanChange() const { return _state == State::Pending; }
    void Append(TweenElement element);
    void Join(TweenElement element);  // at the start of the last tween or interval placed
    void Insert(double time, TweenElement element);
    void AppendInterval(double seconds);
    void InsertCallback(double time, std::function<void()> callback);
    void AppendCallback(std::function<void()> callback) { InsertCallback(_duration, std::move(callback)); }
    void SetLoops(int loops) { _loops = loops == 0 ? 1 : loops; }  // negative: endless
    void SetOnComplete(std::function<void()> callback) { _onComplete = std::move(callback); }
    void SetLink(std::shared_ptr<bool> alive) { _link = std::move(alive); }

    // Playing.
    void Advance(double dt);
    void Kill();  // stops where it stands; no callback runs any more

    State GetState() const { return _state; }
    bool Live() const { return _state == State::Pending || _state == State::Playing; }
    bool Standalone() const { return _standalone; }
    double Duration() const { return _duration; }  // one loop
    double Elapsed() const { return _elapsed; }
    std::vector<TweenElement>& Elements() { return _elements; }

private:
    void Place(double start, TweenElement element);
    bool Evaluate(double time);  // false once the timeline was stopped by one of its steps
    bool Step(TweenElement& element, double time);
    void RestartLoop();

    std::vector<TweenElement> _elements;
    std::function<void()> _onComplete;
    std::shared_ptr<bool> _link;  // a lifetime flag: the timeline dies silently with its owner
    double _duration = 0;
    double _lastStart = 0;
    double _elapsed = 0;
    int _loops = 1;
    int _completedLoops = 0;
    State _state = State::Free;
    bool _standalone = false;
};

}  // namespace Platform
