/*
 * Turns real frame time into scaled and fixed time, then drives the scene through its phases. The
 * clock is shared state outside the Runner, and constructing a Runner resets it before the scene
 * exists.
 */
#include "engine/core/Runner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/TimeState.h"

namespace engine {

Runner::Runner() {
    Time::Reset();
    _scene = std::make_unique<Scene>();
}

Runner::~Runner() {
    _scene.reset();
}

void Runner::Step(float frameDelta) {
    detail::TimeState& clock = detail::Clock();
    frameDelta = std::max(frameDelta, 0.0f);
    ++clock.frame;
    clock.realtime += frameDelta;
    clock.unscaledDelta = std::min(frameDelta, clock.maxDelta);
    clock.delta = clock.unscaledDelta * clock.scale;
    clock.unscaledTime += clock.unscaledDelta;

    _scene->RunPendingStarts();
    clock.fixedAccumulator += clock.delta;
    // With a fixedDelta of 0.02 and 0.05 accumulated, two steps run and 0.01 stays for the next
    // frame.
    while (clock.fixedAccumulator >= clock.fixedDelta) {
        clock.fixedAccumulator -= clock.fixedDelta;
        clock.fixedTime += clock.fixedDelta;
        clock.inFixedStep = true;
        _scene->RunFixedUpdate();
        clock.inFixedStep = false;
        _scene->RunPendingStarts();
    }
    // Moved on only after the fixed steps, so during them clock.time still holds the previous
    // frame's value.
    clock.time += clock.delta;

    _scene->RunUpdate();
    _scene->RunRoutines();
    if (_draw) _draw();
    _scene->RunEndOfFrameRoutines();
    _scene->FlushDestroyed();
}

// Rounds to the nearest frame count, at least one: 0.1 seconds at 0.03 gives 3 frames, and 0
// seconds still gives one.
void Runner::Advance(float seconds, float frameDelta) {
    // Whole frames only, so that runs with the same inputs give the same frames.
    const long frames = std::max(1L, std::lround(seconds / frameDelta));
    for (long i = 0; i < frames; ++i) Step(frameDelta);
}

}  // namespace engine
