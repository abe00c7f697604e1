#pragma once
// Multicast events with safe dispatch.
//
// Handlers run synchronously, in subscription order. The handler list is copied on write, so a
// handler may subscribe or unsubscribe anything (itself included) while the event is dispatching:
// the running dispatch goes on over the list as it was when it started, except that handlers removed
// meanwhile are skipped.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class EventToken {
  public:
    EventToken() = default;
    explicit EventToken(std::uint64_t id) : _id(id) {}
    std::uint64_t Id() const { return _id; }
    explicit operator bool() const { return _id != 0; }
    friend bool operator==(EventToken a, EventToken b) { return a._id == b._id; }

  private:
    std::uint64_t _id = 0;
};

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventToken Subscribe(Handler handler) { return Add(std::move(handler), nullptr, {}); }

    // Member-function handlers can be removed by naming the same object and function again.
    template <class C>
    EventToken Subscribe(C* object, void (C::*method)(Args...)) {
        return Add([object, method](Args... args) { (object->*method)(args...); }, object, Key(method));
    }

    void Unsubscribe(EventToken token) {
        Remove([&](const Entry& e) { return e.id == token.Id(); });
    }
    template <class C>
    void Unsubscribe(C* object, void (C::*method)(Args...)) {
        const auto key = Key(method);
        Remove([&](const Entry& e) { return e.object == object && e.method == key; });
    }
    void Clear() {
        for (auto& e : *_entries) *e.removed = true;
        _entries = std::make_shared<List>();
    }

    void Invoke(Args... args) const {
        const std::shared_ptr<const List> snapshot = _entries;
        for (const Entry& e : *snapshot) {
            if (*e.removed) continue;
            e.handler(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    bool Empty() const { return _entries->empty(); }
    std::size_t Count() const { return _entries->size(); }

  private:
    struct Entry {
        std::uint64_t id;
        Handler handler;
        const void* object;
        std::vector<unsigned char> method;
        std::shared_ptr<bool> removed;
    };
    using List = std::vector<Entry>;

    template <class M>
    static std::vector<unsigned char> Key(M method) {
        std::vector<unsigned char> bytes(sizeof(M));
        std::copy_n(reinterpret_cast<const unsigned char*>(&method), sizeof(M), bytes.begin());
        return bytes;
    }

    EventToken Add(Handler handler, const void* object, std::vector<unsigned char> method) {
        auto next = std::make_shared<List>(*_entries);
        const std::uint64_t id = ++_lastId;
        next->push_back({id, std::move(handler), object, std::move(method), std::make_shared<bool>(false)});
        _entries = std::move(next);
        return EventToken(id);
    }

    template <class Pred>
    void Remove(Pred pred) {
        auto next = std::make_shared<List>();
        next->reserve(_entries->size());
        for (const Entry& e : *_entries) {
            if (pred(e)) {
                *e.removed = true;
            } else {
                next->push_back(e);
            }
        }
        _entries = std::move(next);
    }

    std::shared_ptr<const List> _entries = std::make_shared<List>();
    std::uint64_t _lastId = 0;
};

// Unsubscribes on destruction; keeps a subscription no longer than its owner.
template <class... Args>
class ScopedSubscription {
  public:
    ScopedSubscription() = default;
    ScopedSubscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
        : _event(&event), _token(event.Subscribe(std::move(handler))) {}
    ScopedSubscription(ScopedSubscription&& o) noexcept : _event(o._event), _token(o._token) {
        o._event = nullptr;
    }
    ScopedSubscription& operator=(ScopedSubscription&& o) noexcept {
        if (this != &o) {
            Reset();
            _event = o._event;
            _token = o._token;
            o._event = nullptr;
        }
        return *this;
    }
    ~ScopedSubscription() { Reset(); }
    void Reset() {
        if (_event) _event->Unsubscribe(_token);
        _event = nullptr;
    }

  private:
    Event<Args...>* _event = nullptr;
    EventToken _token;
};

}  // namespace engine
