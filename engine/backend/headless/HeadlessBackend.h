#pragma once
// The backend with no window and no sound card: fixed-length frames run back to back, input comes
// only from injected events, sound is mixed by a virtual device as simulated time advances, and the
// screen is rasterised (by the software renderer, at the logical size) only when someone asks for
// pixels. Same inputs, same frames, same results, every run.
//
// Needs no SDL initialisation at all.

#include "engine/audio/VirtualAudioDevice.h"
#include "engine/backend/headless/BackendCore.h"
#include "engine/backend/headless/CanvasBackend.h"

namespace engine {

class HeadlessBackend : public CanvasBackend {
  public:
    explicit HeadlessBackend(const BackendOptions& options = {});
    ~HeadlessBackend() override;

    bool IsHeadless() const override { return true; }
    Runner& GetRunner() override { return _core.GetRunner(); }
    Mixer& GetMixer() override { return _core.GetMixer(); }
    AudioDevice& GetAudioDevice() override { return *_audio; }
    // The virtual device, with every sound start and stop it has heard.
    VirtualAudioDevice& GetVirtualAudio() { return *_audio; }

    float FrameDelta() const { return _frameDelta; }

    void Frame() override;
    void Advance(double seconds) override;
    // Frames until quit. Only game code (or an event injected from another frame's code) can quit.
    void Run() override;

    void Inject(BackendEvent event) override { _core.Queue(std::move(event)); }

    long RasterisedFrames() const override { return _canvas.Rasterised(); }
    // The software renderer behind the pictures; null before the first request for pixels.
    Renderer* GetRenderer() const { return _canvas.GetRenderer(); }

  private:
    BackendCore _core;
    VirtualAudioDevice* _audio = nullptr;
    float _frameDelta;
};

}  // namespace engine
