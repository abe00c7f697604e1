/*
 * Steps game and sound by the same fixed delta, with Run and Advance both looping over Frame.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

float ValidFrameDelta(float delta) {
    if (std::isfinite(delta) && delta > 0.0f) return delta;
    Log::Warning("Headless: the frame length must be above zero; using 1/60 s");
    return 1.0f / 60.0f;
}

}  // namespace

HeadlessBackend::HeadlessBackend(const BackendOptions& options)
    : _core(options), _frameDelta(ValidFrameDelta(options.frameDelta)) {
    auto device = std::make_unique<VirtualAudioDevice>(_core.GetMixer());
    // Borrowed pointer, taken before the move gives ownership to the core; putting another device
    // into the core later would leave it dangling.
    _audio = device.get();
    _core.SetAudioDevice(std::move(device));
    // Work measured during a frame takes no simulated time, so runs repeat exactly.
    Time::SetRealClock([] { return Time::realtimeSinceStartup(); });
}

HeadlessBackend::~HeadlessBackend() {
    Time::SetRealClock(nullptr);
}

void HeadlessBackend::Frame() {
    _core.Frame(_frameDelta, _frameDelta);
}

void HeadlessBackend::Advance(double seconds) {
    // Rounds to whole frames but runs at least one: at 1/60 s, 0.1 s gives 6 frames and 0 s gives
    // 1.
    const long frames = std::max(1L, std::lround(seconds / _frameDelta));
    for (long i = 0; i < frames; ++i) Frame();
}

void HeadlessBackend::Run() {
    while (!QuitRequested()) Frame();
}

}  // namespace engine
