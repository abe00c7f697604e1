#pragma once
// The sound card, through one SDL audio device asking for 44100 Hz stereo float (SDL converts if the
// card wants something else). Its callback mixes under the mixer's lock on SDL's audio thread.
//
// Open() falls back to a VirtualAudioDevice, with one log line, when SDL has no audio driver or the
// device does not open (no sound card): the game goes on with sound advanced by frame time.

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Handle.h"

namespace engine {

class SdlAudioDevice : public AudioDevice {
  public:
    // Frames per callback: about 23 ms of latency.
    static constexpr int BufferFrames = 1024;

    static std::unique_ptr<AudioDevice> Open(Mixer& mixer);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void Update(double frameSeconds) override;
    bool IsVirtual() const override { return false; }
    // SDL's name for the driver in use ("pulseaudio", "alsa", "disk", "dummy" ...).
    const std::string& DriverName() const { return _driver; }

  private:
    SdlAudioDevice(Mixer& mixer, std::string driver);
    static void Callback(void* userdata, Uint8* stream, int length);

    Mixer& _mixer;  // the raw reference is for the audio thread; the handle guards main-thread use
    Handle<Mixer> _alive;
    SDL_AudioDeviceID _device = 0;
    std::string _driver;
};

}  // namespace engine
