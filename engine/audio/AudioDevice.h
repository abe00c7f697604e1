#pragma once
// Where the mixer's output goes: a sound card (SdlAudioDevice) or simulated time (VirtualAudioDevice).
// The backend makes one after the mixer, destroys it before the mixer, and updates it once a frame.

namespace engine {

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // Once a frame on the main thread, with the frame's real (unscaled) length. A virtual device mixes
    // that much sound; a sound card mixes on its own thread. Both then deliver the mixer's reports.
    virtual void Update(double frameSeconds) = 0;
    virtual bool IsVirtual() const = 0;
};

}  // namespace engine
