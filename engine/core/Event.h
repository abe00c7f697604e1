#pragma once
// Multicast events with owned subscriptions and owner-only firing.
//
// `Event<Owner, Args...>` is a field of the class that raises it. Anyone may subscribe; only `Owner`
// (a friend) may fire it or drop every handler. The owner is a template parameter rather than a
// separate private source plus a public subscribe-only view, so that event fields keep their names and
// their place (`button.Click.Subscribe(...)` reads as before) and a class carries one member per event,
// not two. A class derived from the owner fires through a protected member of the owner.
//
// Subscribing returns a `Subscription`: a move-only handle that ends the subscription when it is
// destroyed or reset. Store it in the subscriber (a member, or a `Subscriptions` bag when there are
// several) so that the subscriber's handlers end with it. The handler list lives in shared state that
// the handle only watches weakly, so a handle that outlives its event is harmless. A handler meant to
// live as long as the event itself (the owner listening to its own parts, a program-long hook) says so
// with `.Forever()`, which lets go of the handle without ending the subscription.
//
// Handlers run synchronously, in subscription order. The handler list is copied on write, so a
// handler may subscribe or unsubscribe anything (itself included) while the event is dispatching:
// the running dispatch goes on over the list as it was when it started, except that handlers removed
// meanwhile are skipped.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// What a subscription needs from its event, whatever the event's arguments.
class EventCore {
  public:
    virtual ~EventCore() = default;
    virtual void Remove(std::uint64_t id) = 0;
    virtual bool Has(std::uint64_t id) const = 0;
};
}  // namespace detail

class [[nodiscard]] Subscription {
  public:
    Subscription() = default;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& o) noexcept : _core(std::move(o._core)), _id(std::exchange(o._id, 0)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            _core = std::move(o._core);
            _id = std::exchange(o._id, 0);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    // Ends the subscription now; harmless when it has ended already or the event is gone.
    void Reset() {
        if (auto core = _core.lock()) core->Remove(_id);
        _core.reset();
        _id = 0;
    }
    // Keeps the handler for as long as the event lives; the handle is spent.
    void Forever() && {
        _core.reset();
        _id = 0;
    }
    // True while this handle still controls a subscribed handler of a living event.
    bool Active() const {
        const auto core = _core.lock();
        return core && core->Has(_id);
    }

  private:
    template <class, class...>
    friend class Event;
    Subscription(std::weak_ptr<detail::EventCore> core, std::uint64_t id) : _core(std::move(core)), _id(id) {}

    std::weak_ptr<detail::EventCore> _core;
    std::uint64_t _id = 0;
};

// Holds the subscriptions of one subscriber and ends them together (on Clear or destruction). Adding
// drops the handles whose events are gone, so a subscriber that keeps subscribing to short-lived
// sources (animations, pop-ups) does not pile up spent handles.
class Subscriptions {
  public:
    Subscriptions() = default;
    Subscriptions(Subscriptions&&) noexcept = default;
    Subscriptions& operator=(Subscriptions&&) noexcept = default;

    void Add(Subscription s) {
        std::erase_if(_items, [](const Subscription& item) { return !item.Active(); });
        _items.push_back(std::move(s));
    }
    Subscriptions& operator+=(Subscription s) {
        Add(std::move(s));
        return *this;
    }
    void Clear() { _items.clear(); }
    bool Empty() const { return _items.empty(); }

  private:
    std::vector<Subscription> _items;
};

template <class Owner, class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { Clear(); }

    Subscription Subscribe(Handler handler) {
        const std::uint64_t id = _core->Add(std::move(handler));
        return Subscription(_core, id);
    }
    template <class C>
    Subscription Subscribe(C* object, void (C::*method)(Args...)) {
        return Subscribe([object, method](Args... args) { (object->*method)(args...); });
    }

    bool Empty() const { return _core->entries->empty(); }
    std::size_t Count() const { return _core->entries->size(); }

  private:
    friend Owner;

    void Invoke(Args... args) const {
        const std::shared_ptr<const List> snapshot = _core->entries;
        for (const std::shared_ptr<Slot>& slot : *snapshot) {
            if (slot->removed) continue;
            slot->handler(args...);
        }
    }
    void Clear() {
        for (const std::shared_ptr<Slot>& slot : *_core->entries) slot->removed = true;
        _core->entries = std::make_shared<List>();
    }

    struct Slot {
        std::uint64_t id;
        Handler handler;
        bool removed = false;
    };
    using List = std::vector<std::shared_ptr<Slot>>;

    struct Core final : detail::EventCore {
        std::shared_ptr<const List> entries = std::make_shared<List>();
        std::uint64_t lastId = 0;

        std::uint64_t Add(Handler handler) {
            auto next = std::make_shared<List>(*entries);
            const std::uint64_t id = ++lastId;
            next->push_back(std::make_shared<Slot>(Slot{id, std::move(handler)}));
            entries = std::move(next);
            return id;
        }
        bool Has(std::uint64_t id) const override {
            return std::any_of(entries->begin(), entries->end(),
                               [id](const std::shared_ptr<Slot>& slot) { return slot->id == id; });
        }
        void Remove(std::uint64_t id) override {
            if (!Has(id)) return;
            auto next = std::make_shared<List>();
            next->reserve(entries->size());
            for (const std::shared_ptr<Slot>& slot : *entries) {
                if (slot->id == id) {
                    slot->removed = true;
                } else {
                    next->push_back(slot);
                }
            }
            entries = std::move(next);
        }
    };

    std::shared_ptr<Core> _core = std::make_shared<Core>();
};

}  // namespace engine
