#pragma once
// Weak references to scene objects and components.
//
// Everything that may be destroyed by other code is referred to through a Handle, which reads as
// empty from the moment its target is destroyed. Raw pointers must not be kept across frames.

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

namespace detail {
struct LifeToken {};
}  // namespace detail

// Base of everything a Handle can point to.
class Trackable {
  public:
    Trackable() : _life(std::make_shared<detail::LifeToken>()) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() = default;

    std::weak_ptr<detail::LifeToken> LifeToken() const { return _life; }
    bool IsAlive() const { return _life != nullptr; }

  protected:
    // From here on every Handle to this object reads as empty.
    void EndLife() { _life.reset(); }

  private:
    std::shared_ptr<detail::LifeToken> _life;
};

template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : _target(target) {
        if (target) _life = target->LifeToken();
    }
    Handle(T& target) : Handle(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

    T* Get() const { return (_target && !_life.expired()) ? _target : nullptr; }
    T* operator->() const {
        T* p = Get();
        assert(p && "dereferencing an empty Handle");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        _target = nullptr;
        _life.reset();
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

  private:
    T* _target = nullptr;
    std::weak_ptr<detail::LifeToken> _life;
};

// Handle to the same target seen as another type; empty when the target is not a U.
template <class U, class T>
Handle<U> HandleCast(const Handle<T>& h) {
    return Handle<U>(dynamic_cast<U*>(h.Get()));
}

}  // namespace engine
