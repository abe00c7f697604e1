/*
 * Plays the mixer through an SDL playback device, or hands back a virtual device when SDL cannot
 * provide one. Once Open has started the device, SDL calls Callback for sound, which is what moves
 * the mixer on; Update just passes on the mixer's events from the game's side. The destructor
 * undoes Open in reverse, closing the device before it quits the audio subsystem.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <algorithm>

#include "engine/audio/VirtualAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<AudioDevice> SdlAudioDevice::Open(Mixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound driver (") + SDL_GetError() +
                     "), sound runs on a virtual device");
        return std::make_unique<VirtualAudioDevice>(mixer);
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    // From here on the object owns the subsystem started above, and its destructor quits it.
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(mixer, driver ? driver : ""));

    SDL_AudioSpec want{};
    want.freq = Mixer::SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::OutputChannels;
    want.samples = BufferFrames;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the card takes, the mixer always sees its own format.
    device->_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device->_device == 0) {
        Log::Warning(std::string("Audio: cannot open a sound device (") + SDL_GetError() +
                     "), sound runs on a virtual device");
        device.reset();  // quits the audio subsystem again
        return std::make_unique<VirtualAudioDevice>(mixer);
    }
    // SDL opens devices paused, so no callback runs until _device is set and the object is
    // complete.
    SDL_PauseAudioDevice(device->_device, 0);
    return device;
}

SdlAudioDevice::SdlAudioDevice(Mixer& mixer, std::string driver)
    : _mixer(mixer), _alive(&mixer), _driver(std::move(driver)) {}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing waits for a running callback, so the mixer is never used after this.
    if (_device != 0) SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The frame time is not needed, since the card sets the pace. Once the mixer is gone this does
// nothing.
void SdlAudioDevice::Update(double /*frameSeconds*/) {
    if (Mixer* m = _alive.Get()) m->DispatchEvents();
}

void SdlAudioDevice::Callback(void* userdata, Uint8* stream, int length) {
    auto* self = static_cast<SdlAudioDevice*>(userdata);
    auto* out = reinterpret_cast<float*>(stream);
    // The length is in bytes: 1024 stereo float frames arrive as 8192, and 8192 / 8 gives 1024.
    const int frames = length / static_cast<int>(sizeof(float) * Mixer::OutputChannels);
    self->_mixer.Render(out, frames);
    for (int i = 0; i < frames * Mixer::OutputChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
