#pragma once
// Internal: the values behind engine::Time, written by the Runner.

namespace engine::detail {

struct TimeState {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    float fixedDelta = 0.02f;
    float maxDelta = 0.1f;
    float scale = 1.0f;
    float time = 0.0f;
    float fixedTime = 0.0f;
    float unscaledTime = 0.0f;
    double realtime = 0.0;
    float fixedAccumulator = 0.0f;
    long frame = 0;
    bool inFixedStep = false;
};

TimeState& Clock();

}  // namespace engine::detail
