#pragma once
// The part of a backend that does not care whether there is a window: it owns the mixer, the mixer's
// output device and the runner (in that order, so the scene goes first, then the device, then the
// mixer), keeps the queue of events from outside, and runs one frame in the order Backend.h gives.
// The headless backend is this and an offscreen canvas; the window backend adds a window to it.

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/backend/Backend.h"
#include "engine/core/Runner.h"

namespace engine {

class BackendCore {
  public:
    // Sets the logical screen size and forgets input state left over from an earlier backend.
    explicit BackendCore(const BackendOptions& options);
    ~BackendCore();
    BackendCore(const BackendCore&) = delete;
    BackendCore& operator=(const BackendCore&) = delete;

    Runner& GetRunner() { return *_runner; }
    Mixer& GetMixer() { return *_mixer; }
    // The device is made by the backend after the mixer; a virtual one until then.
    AudioDevice& GetAudioDevice() { return *_device; }
    void SetAudioDevice(std::unique_ptr<AudioDevice> device);

    void Queue(BackendEvent event) { _queue.push_back(std::move(event)); }
    std::size_t QueuedCount() const { return _queue.size(); }

    // Applies the queued events, then Input::BeginFrame, Runner::Step(frameDelta) with `draw` as the
    // draw hook (then FrameEvents::Drawn), then the audio device's update with `audioSeconds`.
    void Frame(float frameDelta, double audioSeconds);
    // The draw hook's work (null: nothing is drawn).
    void SetDraw(std::function<void()> draw) { _draw = std::move(draw); }

    // Whether the scene was last told it lost focus / was paused.
    bool HasFocus() const { return _hasFocus; }
    bool Paused() const { return _paused; }

  private:
    void Apply(const BackendEvent& event);

    std::unique_ptr<Mixer> _mixer;
    std::unique_ptr<AudioDevice> _device;
    std::unique_ptr<Runner> _runner;
    std::vector<BackendEvent> _queue;
    std::function<void()> _draw;
    bool _hasFocus = true;
    bool _paused = false;
};

}  // namespace engine
