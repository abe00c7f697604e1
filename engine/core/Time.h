#pragma once
// The two clocks of the engine: the frame step and the fixed-rate step.
// Values are owned by the Runner, which writes them; everybody else reads.

#include <functional>

namespace engine {

class Time {
  public:
    // Scaled time of the current frame, clamped to maximumDeltaTime before scaling.
    // Inside a fixed step it reads fixedDeltaTime.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    // Scaled seconds since the runner started (advances in fixed steps inside a fixed step).
    static float time();
    static float unscaledTime();
    // Seconds since start as the backend measured them (simulated time when headless).
    static double realtimeSinceStartup();
    static long frameCount();
    static bool inFixedTimeStep();

    // A clock that also runs within a frame, for measuring how long work takes: the steady clock by
    // default; headless runs put simulated time here, so that measured durations are reproducible.
    static double RealClockSeconds();
    static void SetRealClock(std::function<double()> clock);

  private:
    friend class Runner;
    static void Reset();
};

}  // namespace engine
