#pragma once
#include <exception>
#include <functional>
#include <vector>

#include "platform/Coro.h"
#include "platform/Ref.h"

namespace Platform {

class Component;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Seconds, PhysicsStep, Frame, Condition };
    Kind kind = Kind::None;
    double until = 0;                 // Seconds: game time to resume at
    std::function<bool()> condition;  // Condition: resume once true
};

// A routine: a coroutine that belongs to a component and ends with its object.
//   Routine Fall() { while (!_glued) { Move(); co_await WaitPhysicsStep{}; } }
//   StartRoutine(*this, Fall());
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // The routine ends; the scheduler reports what was thrown.
        void unhandled_exception() { error = std::current_exception(); }
        std::exception_ptr error;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(o._handle) { o._handle = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = _handle;
        _handle = nullptr;
        return h;
    }

private:
    Handle _handle = nullptr;
};

// Awaitables.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait.kind = RoutineWait::Kind::PhysicsStep; }
    void await_resume() const noexcept {}
};
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait.kind = RoutineWait::Kind::Frame; }
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait.kind = RoutineWait::Kind::Condition;
        h.promise().wait.condition = std::move(condition);
    }
    void await_resume() const noexcept {}
};

// Runs the routines of the scene's components.
class RoutineScheduler {
public:
    ~RoutineScheduler();
    // Runs the routine up to its first wait right away, then keeps it until it ends or
    // its owner is destroyed or deactivated. Returns an id for Stop.
    unsigned Start(Component& owner, Routine routine);
    void Stop(unsigned id);
    void StopAll(const Component& owner);
    void Clear();

    void ResumePhysicsStep();
    void ResumeFrame(double now);  // time, frame and condition waits
    std::size_t Count() const { return _entries.size(); }

private:
    struct Entry {
        unsigned id;
        Ref<Component> owner;
        Routine::Handle handle;
    };
    void Resume(Entry& e);
    static void ReportError(const Entry& e, std::exception_ptr error);
    void Sweep();
    std::vector<Entry> _entries;
    unsigned _nextId = 0;
    bool _dirty = false;
};

// Starts a routine owned by a component, through the current engine.
unsigned StartRoutine(Component& owner, Routine routine);
void StopRoutine(unsigned id);

}  // namespace Platform
