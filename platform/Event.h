#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace Platform {

// A multicast event. Subscribers add a handler and keep the id to remove it again;
// raising an event without subscribers does nothing. Handlers may subscribe or
// unsubscribe while the event is being raised: removals take effect at once, additions
// from the next raise on.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = unsigned;

    Id Subscribe(Handler handler) {
        Id id = ++_nextId;
        _handlers.push_back({id, std::move(handler)});
        return id;
    }
    void Unsubscribe(Id id) {
        for (auto& h : _handlers)
            if (h.id == id) h.id = 0;
        if (_raising == 0) Compact();
    }
    void Raise(Args... args) {
        ++_raising;
        const std::size_t count = _handlers.size();
        for (std::size_t i = 0; i < count; ++i)
            if (_handlers[i].id != 0) _handlers[i].fn(args...);
        if (--_raising == 0) Compact();
    }
    bool HasSubscribers() const {
        for (const auto& h : _handlers)
            if (h.id != 0) return true;
        return false;
    }
    int Count() const {
        int n = 0;
        for (const auto& h : _handlers) n += h.id != 0;
        return n;
    }
    void Clear() {
        for (auto& h : _handlers) h.id = 0;
        if (_raising == 0) Compact();
    }

private:
    struct Entry {
        Id id;
        Handler fn;
    };
    void Compact() {
        std::erase_if(_handlers, [](const Entry& e) { return e.id == 0; });
    }
    std::vector<Entry> _handlers;
    Id _nextId = 0;
    int _raising = 0;
};

}  // namespace Platform
