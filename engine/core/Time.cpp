/*
 * Answers time queries from one shared TimeState and guards the settings that may be changed.
 * deltaTime and time switch to the fixed-step values while inFixedStep is set, so the same code
 * works in both kinds of step. Measuring how long work takes uses a separate clock that can be
 * replaced.
 */
#include "engine/core/Time.h"

#include "engine/core/TimeState.h"

#include <chrono>

namespace engine {

namespace detail {
TimeState& Clock() {
    static TimeState state;
    return state;
}
}  // namespace detail

using detail::Clock;

float Time::deltaTime() {
    return Clock().inFixedStep ? Clock().fixedDelta : Clock().delta;
}
float Time::unscaledDeltaTime() {
    return Clock().unscaledDelta;
}
float Time::fixedDeltaTime() {
    return Clock().fixedDelta;
}
void Time::SetFixedDeltaTime(float seconds) {
    // Zero and negative steps are ignored and the old value stays.
    if (seconds > 0.0f) Clock().fixedDelta = seconds;
}
float Time::maximumDeltaTime() {
    return Clock().maxDelta;
}
void Time::SetMaximumDeltaTime(float seconds) {
    if (seconds > 0.0f) Clock().maxDelta = seconds;
}
float Time::timeScale() {
    return Clock().scale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, so time can stand still but not run backwards.
    Clock().scale = scale < 0.0f ? 0.0f : scale;
}
float Time::time() {
    return Clock().inFixedStep ? Clock().fixedTime : Clock().time;
}
float Time::unscaledTime() {
    return Clock().unscaledTime;
}
double Time::realtimeSinceStartup() {
    return Clock().realtime;
}
long Time::frameCount() {
    return Clock().frame;
}
bool Time::inFixedTimeStep() {
    return Clock().inFixedStep;
}

void Time::Reset() {
    // Puts settings such as the scale back to their defaults too, but leaves the real clock alone.
    Clock() = detail::TimeState{};
}

namespace {
std::function<double()>& RealClock() {
    static std::function<double()> clock;
    return clock;
}
}  // namespace

double Time::RealClockSeconds() {
    // An empty function falls through to the steady clock, so setting one restores the default.
    if (const auto& clock = RealClock()) return clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Time::SetRealClock(std::function<double()> clock) {
    RealClock() = std::move(clock);
}

}  // namespace engine
