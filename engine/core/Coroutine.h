#pragma once
// Frame routines: C++ coroutines that a component starts and the runner resumes.
//
//   engine::Coroutine Blink() {
//       co_await engine::WaitForSeconds{1.0f};   // scaled time
//       co_await engine::WaitForEndOfFrame{};    // after this frame is drawn
//       co_await engine::WaitForNextFrame{};     // the next frame's routine step
//   }
//   StartCoroutine(Blink());
//
// A routine runs its first segment inside StartCoroutine. It stops for good when its component is
// disabled or destroyed. Member-function routines may use `this`; a lambda routine must not capture
// anything that dies before it ends.

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

struct WaitForSeconds {
    float seconds;
};
struct WaitForEndOfFrame {};
struct WaitForNextFrame {};

enum class CoroutineWait { None, Seconds, EndOfFrame, NextFrame };

class Coroutine {
  public:
    struct promise_type {
        CoroutineWait wait = CoroutineWait::None;
        float wakeTime = 0.0f;
        long suspendedFrame = 0;
        bool suspendedAtEndOfFrame = false;
        bool running = false;
        std::exception_ptr exception;

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForEndOfFrame);
        std::suspend_always await_transform(WaitForNextFrame);
    };
    using HandleType = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    Coroutine(Coroutine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() {
        if (_handle) _handle.destroy();
    }

    // Gives up ownership of the coroutine frame (the scene takes it over).
    HandleType Release() { return std::exchange(_handle, {}); }
    explicit operator bool() const { return static_cast<bool>(_handle); }

  private:
    explicit Coroutine(HandleType h) : _handle(h) {}
    HandleType _handle;
};

// Identifies a started routine for StopCoroutine; 0 means none.
using CoroutineId = unsigned long;

}  // namespace engine
