#pragma once
// Frames of a test game on simulated time, stepped the way the headless backend steps the real one:
// the sound device's clock first (so that a sound started in a frame is reported at the frame's
// time), then the input's new frame (queued touches, keys and clicks arrive), then the scene.

#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Runner.h"
#include "engine/input/Input.h"

namespace testsupport {

class GameFrames {
  public:
    // `sound` may be null for a scene that plays nothing.
    explicit GameFrames(engine::Runner& runner, engine::AudioDevice* sound = nullptr,
                        int framesPerSecond = 60)
        : _runner(runner),
          _sound(sound),
          _rate(framesPerSecond),
          _delta(1.0f / static_cast<float>(framesPerSecond)) {}

    void Frame() {
        if (_sound) _sound->Update(_delta);
        engine::Input::BeginFrame();
        _runner.Step(_delta);
        ++_count;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // The whole frames nearest to `s` seconds (half a frame counts as a whole one).
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * static_cast<float>(_rate)))); }
    // Frames until `t` seconds have passed since the first one (or since the count was reset).
    void Until(float t) {
        while (static_cast<float>(_count) / static_cast<float>(_rate) < t - 1e-4f) Frame();
    }

    int Count() const { return _count; }
    void ResetCount() { _count = 0; }
    float FrameDelta() const { return _delta; }

  private:
    engine::Runner& _runner;
    engine::AudioDevice* _sound;
    int _rate;
    float _delta;
    int _count = 0;
};

}  // namespace testsupport
