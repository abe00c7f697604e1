#pragma once
// The real program's backend: one resizable window titled after the game that shows the logical
// screen scaled to fit and letterboxed, F11 for full screen, mouse, touch screen, keys, focus,
// minimising, quitting, and sound through one SDL audio device (a virtual one when there is no
// sound card).
//
// Frames are paced at Application::targetFrameRate (60 when the game leaves it to the backend).
// Every frame steps the game, but a frame is drawn only when what it shows differs from the last one
// drawn, or the window was exposed or resized; between frames the backend sleeps in SDL's event wait,
// so a still screen costs almost nothing. After a second without a change (and without input) frames
// come only IdleFrameRate times a second, until something changes or input arrives (input wakes the
// wait at once): a change that the game makes by itself on a still screen shows up at most one idle
// frame late, and game time keeps up with real time all the same. Likewise, a second after the last
// input, while all that changes on the screen is slow idle loops (animator states with a frame
// rate), frames come only as often as those loops need.

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/BackendCore.h"
#include "engine/backend/headless/CanvasBackend.h"
#include "engine/backend/sdl/SdlEventTranslator.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace engine {

class SdlBackend : public CanvasBackend {
  public:
    // Null, with a log line, when SDL's video, the window or its renderer cannot be made.
    static std::unique_ptr<SdlBackend> Create(const BackendOptions& options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool IsHeadless() const override { return false; }
    Runner& GetRunner() override { return _core.GetRunner(); }
    Mixer& GetMixer() override { return _core.GetMixer(); }
    AudioDevice& GetAudioDevice() override { return _core.GetAudioDevice(); }

    // Takes the window's events, then runs one frame of the real time since the previous one.
    void Frame() override;
    // Paced frames for `seconds` of real time.
    void Advance(double seconds) override;
    void Run() override;

    void Inject(BackendEvent event) override { _core.Queue(std::move(event)); }

    long RasterisedFrames() const override { return _presented; }

    // --- The window
    SDL_Window* Window() const { return _window; }
    Renderer& WindowRenderer() { return *_renderer; }
    // SDL's name of the renderer in use ("opengl", "software" ...).
    const std::string& RenderDriverName() const { return _driverName; }
    bool IsFullscreen() const;
    // Full screen fills the display and lays the game out for the display's size; windowed shows
    // the logical screen the window was opened with.
    void SetFullscreen(bool fullscreen);
    // Draws the next frame even if nothing changed.
    void RequestRedraw() { _redraw = true; }
    // Real length of the last frame, in seconds.
    double LastFrameSeconds() const { return _lastDelta; }

    static constexpr double IdleAfterSeconds = 1.0;
    static constexpr int IdleFrameRate = 10;
    // Frames within which a change made on a still screen shows (each idle frame looks).
    static constexpr int IdleCheckInterval = 1;
    // True while the screen counts as still (frames come at IdleFrameRate).
    bool IsIdle() const;
    // The rate that frames come at while only slow idle loops change the screen; 0 otherwise.
    int SlowLoopFrameRate() const;

  private:
    explicit SdlBackend(const BackendOptions& options);
    bool Open(const BackendOptions& options);
    void SetIcon(const std::string& path);
    // The logical screen that the game lays itself out for, and the window shows scaled to fit.
    void SetLogicalSize(int width, int height);
    void Take(const SDL_Event& event);
    void Pump();
    void Draw();
    void WaitUntil(Uint64 counter);
    Uint64 FramePeriod() const;
    // The period of the next frame: IdleFrameRate's while the screen is still.
    Uint64 NextFramePeriod() const;

    BackendCore _core;
    SdlEventTranslator _translator;
    std::vector<BackendEvent> _translated;
    bool _videoStarted = false;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _sdlRenderer = nullptr;
    std::unique_ptr<Renderer> _renderer;
    std::string _driverName;
    // The logical screen chosen at opening, shown while windowed; the window's place before full screen.
    SDL_Rect _windowedLogical{0, 0, 0, 0};
    SDL_Rect _windowedPlace{0, 0, 0, 0};
    DrawList _list;
    bool _redraw = true;
    long _presented = 0;
    long _unchangedFrames = 0;  // draw lists collected in a row that showed no change
    Uint64 _frequency = 1;
    Uint64 _lastFrame = 0;
    Uint64 _lastInput = 0;
    double _lastDelta = 0.0;
};

}  // namespace engine
