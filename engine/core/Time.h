#pragma once
// The two clocks of the engine: the frame step and the fixed-rate step.
// Values are owned by the Runner, which writes them; everybody else reads.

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

private:
    friend class Runner;
    static void Reset();
};

}  // namespace engine
