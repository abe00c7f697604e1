#pragma once
// A sound card made of simulated time, for headless runs and for games without one.
//
// Advance(seconds) mixes exactly as many frames as the mixer's clock needs to reach the total time
// advanced so far (rounded to the nearest frame, with no drift over many frames). Every report of the
// mixer is kept in Events(); the output itself is made and kept only while recording (otherwise the
// mixer only moves on: Mixer::Advance).
//
// Headless frame order: audio.Update(dt) (or Advance) right before runner.Step(dt). The mixer's clock
// then reads the frame's Time::realtimeSinceStartup() while the frame runs, so a PlayDelayed(0.3f)
// made in the frame at game time t starts at exactly t + 0.3 in the trace.

#include <cstdint>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {

class VirtualAudioDevice : public AudioDevice {
  public:
    explicit VirtualAudioDevice(Mixer& mixer);
    ~VirtualAudioDevice() override = default;
    VirtualAudioDevice(const VirtualAudioDevice&) = delete;
    VirtualAudioDevice& operator=(const VirtualAudioDevice&) = delete;

    void Advance(double seconds);
    // Mixes exactly `frames` frames.
    void AdvanceFrames(std::int64_t frames);
    void Update(double frameSeconds) override { Advance(frameSeconds); }
    bool IsVirtual() const override { return true; }

    // Every start and stop the mixer reported since this device was made.
    const std::vector<AudioEvent>& Events() const { return _events; }
    void ClearEvents() { _events.clear(); }

    // Recorded output: interleaved stereo, first frame at RecordingStartFrame() of mixer time.
    void SetRecording(bool recording);
    bool Recording() const { return _recording; }
    const std::vector<float>& Recorded() const { return _recorded; }
    std::int64_t RecordingStartFrame() const { return _recordingStart; }
    void ClearRecording();

  private:
    void Mix(std::int64_t frames);

    Handle<Mixer> _mixer;
    Subscription _subscription;
    std::vector<AudioEvent> _events;
    double _elapsed = 0.0;
    std::int64_t _framesMixed = 0;
    bool _recording = false;
    std::vector<float> _recorded;
    std::int64_t _recordingStart = 0;
    std::vector<float> _block;
};

}  // namespace engine
