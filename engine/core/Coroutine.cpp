/*
 * Each co_await on a wait type lands here: the promise notes the kind of wait and the current
 * frame, then the routine suspends.
 */
#include "engine/core/Coroutine.h"

#include "engine/core/Time.h"

namespace engine {

std::suspend_always Coroutine::promise_type::await_transform(WaitForSeconds w) {
    wait = CoroutineWait::Seconds;
    // An absolute time: 1.5 seconds awaited at 10 wakes at 11.5.
    wakeTime = Time::time() + w.seconds;
    suspendedFrame = Time::frameCount();
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(WaitForEndOfFrame) {
    wait = CoroutineWait::EndOfFrame;
    suspendedFrame = Time::frameCount();
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(WaitForNextFrame) {
    wait = CoroutineWait::NextFrame;
    suspendedFrame = Time::frameCount();
    return {};
}

}  // namespace engine
