#include "engine/backend/headless/BackendCore.h"

#include "engine/audio/VirtualAudioDevice.h"
#include "engine/render/FrameEvents.h"

namespace engine {

BackendCore::BackendCore(const BackendOptions& options) {
    Screen::SetSize(options.screenWidth, options.screenHeight);
    Input::Reset();
    _mixer = std::make_unique<Mixer>();
    _device = std::make_unique<VirtualAudioDevice>(*_mixer);
    _runner = std::make_unique<Runner>();
    _runner->SetDrawHook([this] {
        if (_draw) _draw();
        FrameEvents::RaiseDrawn();
    });
}

BackendCore::~BackendCore() {
    _runner.reset();
    _device.reset();
    _mixer.reset();
    Input::Reset();
}

void BackendCore::SetAudioDevice(std::unique_ptr<AudioDevice> device) {
    if (device) _device = std::move(device);
}

void BackendCore::Apply(const BackendEvent& event) {
    switch (event.type) {
        case BackendEvent::Type::Input:
            Input::QueueEvent(event.input);
            break;
        case BackendEvent::Type::Focus:
            // Repeats are dropped: components hear each change once.
            if (event.value != _hasFocus) {
                _hasFocus = event.value;
                _runner->SendFocus(_hasFocus);
            }
            break;
        case BackendEvent::Type::Pause:
            if (event.value != _paused) {
                _paused = event.value;
                _runner->SendPause(_paused);
            }
            break;
        case BackendEvent::Type::Quit:
            Application::Quit();
            break;
    }
}

void BackendCore::Frame(float frameDelta, double audioSeconds) {
    // Handlers may inject more events while these are applied; those wait for the next frame.
    std::vector<BackendEvent> events;
    events.swap(_queue);
    for (const BackendEvent& e : events) Apply(e);
    // Sound first: the mixer then reads the same time during the step as the game does, so a sound
    // started in this frame is reported at the frame's time.
    _device->Update(audioSeconds);
    Input::BeginFrame();
    _runner->Step(frameDelta);
}

}  // namespace engine
