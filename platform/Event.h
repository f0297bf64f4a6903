#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

// A handler's place in an event, held by whoever subscribed. It removes the handler when it
// is destroyed or reset, so a subscriber never has to remember to unsubscribe, and it is safe
// to drop after the event itself is gone. Move-only: one subscription, one owner.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<void> state, void (*cancel)(void*, unsigned), unsigned id)
        : _state(std::move(state)), _cancel(cancel), _id(id) {}
    Subscription(Subscription&& o) noexcept
        : _state(std::move(o._state)), _cancel(o._cancel), _id(std::exchange(o._id, 0u)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            _state = std::move(o._state);
            _cancel = o._cancel;
            _id = std::exchange(o._id, 0u);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (_id == 0) return;
        if (auto state = _state.lock()) _cancel(state.get(), _id);
        _id = 0;
        _state.reset();
    }
    bool Active() const { return _id != 0 && !_state.expired(); }

private:
    std::weak_ptr<void> _state;
    void (*_cancel)(void*, unsigned) = nullptr;
    unsigned _id = 0;
};

// A multicast event. Raising an event without subscribers does nothing. Handlers may
// subscribe or unsubscribe while the event is being raised: removals take effect at once,
// additions from the next raise on.
//   Subscribe: the handler lives as long as the event (a button's own click handlers).
//   Connect: the handler lives as long as the returned Subscription.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = unsigned;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Id Subscribe(Handler handler) { return _state->Add(std::move(handler)); }
    [[nodiscard]] Subscription Connect(Handler handler) {
        const Id id = _state->Add(std::move(handler));
        return Subscription(_state, &Event::Cancel, id);
    }
    void Unsubscribe(Id id) { _state->Remove(id); }
    void Raise(Args... args) {
        // Held while raising: a handler may destroy the event's owner.
        std::shared_ptr<State> state = _state;
        ++state->raising;
        const std::size_t count = state->handlers.size();
        for (std::size_t i = 0; i < count; ++i)
            if (state->handlers[i].id != 0) state->handlers[i].fn(args...);
        if (--state->raising == 0) state->Compact();
    }
    bool HasSubscribers() const { return Count() > 0; }
    int Count() const {
        int n = 0;
        for (const auto& h : _state->handlers) n += h.id != 0;
        return n;
    }
    void Clear() {
        for (auto& h : _state->handlers) h.id = 0;
        if (_state->raising == 0) _state->Compact();
    }

private:
    struct Entry {
        Id id;
        Handler fn;
    };
    struct State {
        std::vector<Entry> handlers;
        Id nextId = 0;
        int raising = 0;
        Id Add(Handler handler) {
            const Id id = ++nextId;
            handlers.push_back({id, std::move(handler)});
            return id;
        }
        void Remove(Id id) {
            for (auto& h : handlers)
                if (h.id == id) h.id = 0;
            if (raising == 0) Compact();
        }
        void Compact() {
            std::erase_if(handlers, [](const Entry& e) { return e.id == 0; });
        }
    };
    static void Cancel(void* state, unsigned id) { static_cast<State*>(state)->Remove(id); }
    std::shared_ptr<State> _state;
};

}  // namespace Platform
