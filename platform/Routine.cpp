/*
 * Runs coroutines in slices on behalf of components. Start takes over the coroutine frame and runs
 * it to its first wait; each awaitable records in the promise what it waits for, and the two
 * resume passes read that record to pick the routines that are due. A routine that ended or was
 * stopped just loses its handle, and Sweep drops the empty entries afterwards.
 */
#include "platform/Routine.h"

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

#include <string>

namespace Platform {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (_handle) _handle.destroy();
        _handle = o._handle;
        o._handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait.kind = RoutineWait::Kind::Seconds;
    // Stored as an absolute game time: waiting 0.5 at time 12 gives 12.5, which ResumeFrame
    // compares with its clock.
    h.promise().wait.until = Engine::Current().Time().time + seconds;
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

unsigned RoutineScheduler::Start(Component& owner, Routine routine) {
    // Release empties the Routine, so its destructor leaves alone the frame the scheduler now
    // owns.
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    // Ids begin at 1, which keeps 0 free to mean that nothing was started.
    unsigned id = ++_nextId;
    _entries.push_back({id, Ref<Component>(&owner), h});
    // The first run happens now; the entry may move if the routine starts another one.
    Entry& e = _entries.back();
    Resume(e);
    Sweep();
    return id;
}

void RoutineScheduler::Resume(Entry& e) {
    if (!e.handle) return;
    if (!e.owner) {
        e.handle.destroy();
        e.handle = nullptr;
        _dirty = true;
        return;
    }
    // Forget the finished wait; otherwise a stale kind could make a pass resume the routine for
    // the wrong reason.
    e.handle.promise().wait = {};
    Routine::Handle h = e.handle;
    h.resume();
    if (h.done() && h.promise().error) ReportError(e, h.promise().error);
    // Entries may have grown during resume; look the routine up again.
    for (auto& entry : _entries) {
        if (entry.handle == h && h.done()) {
            // A finished coroutine stays suspended at its end, so its frame has to be destroyed
            // explicitly.
            h.destroy();
            entry.handle = nullptr;
            _dirty = true;
        }
    }
}

void RoutineScheduler::ReportError(const Entry& e, std::exception_ptr error) {
    std::string what = "an unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& ex) {
        what = ex.what();
    } catch (...) {
    }
    Log::Error("A routine of " + (e.owner ? e.owner->Owner().Name() : std::string("a removed object")) +
               " ended with an exception: " + what);
}

void RoutineScheduler::Stop(unsigned id) {
    for (auto& e : _entries)
        if (e.id == id && e.handle) {
            e.handle.destroy();
            e.handle = nullptr;
            _dirty = true;
        }
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& e : _entries)
        if (e.handle && e.owner.Raw() == &owner) {
            e.handle.destroy();
            e.handle = nullptr;
            _dirty = true;
        }
}

void RoutineScheduler::Clear() {
    for (auto& e : _entries)
        if (e.handle) e.handle.destroy();
    _entries.clear();
}

void RoutineScheduler::Sweep() {
    if (!_dirty) return;
    std::erase_if(_entries, [](const Entry& e) { return !e.handle; });
    _dirty = false;
}

void RoutineScheduler::ResumePhysicsStep() {
    // Fixing the count keeps the pass from chasing routines appended while it runs; the second
    // bound covers a nested Start whose Sweep shortened the list.
    const std::size_t n = _entries.size();
    for (std::size_t i = 0; i < n && i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        if (e.handle && e.handle.promise().wait.kind == RoutineWait::Kind::PhysicsStep) Resume(_entries[i]);
    }
    Sweep();
}

void RoutineScheduler::ResumeFrame(double now) {
    const std::size_t n = _entries.size();
    for (std::size_t i = 0; i < n && i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        if (!e.handle) continue;
        if (!e.owner) {
            // With the owner gone, Resume destroys the frame without running it, whatever it was
            // waiting for.
            Resume(e);
            continue;
        }
        const RoutineWait& w = e.handle.promise().wait;
        bool due = false;
        switch (w.kind) {
            // The tolerance absorbs rounding in summed frame times: 12.4999999995 already counts
            // as 12.5.
            case RoutineWait::Kind::Seconds: due = now + 1e-9 >= w.until; break;
            case RoutineWait::Kind::Frame: due = true; break;
            case RoutineWait::Kind::Condition: due = !w.condition || w.condition(); break;
            default: break;
        }
        if (due) Resume(_entries[i]);
    }
    Sweep();
}

unsigned StartRoutine(Component& owner, Routine routine) {
    return Engine::Current().Routines().Start(owner, std::move(routine));
}

void StopRoutine(unsigned id) { Engine::Current().Routines().Stop(id); }

}  // namespace Platform
