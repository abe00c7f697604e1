#include "engine/backend/sdl/SdlBackend.h"

#include <algorithm>
#include <cmath>

#include <SDL_image.h>

#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/VirtualAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/ui/UIDrawCollector.h"

namespace engine {

namespace {

constexpr int DefaultFrameRate = 60;

std::string SdlError() {
    return SDL_GetError();
}

// A window that fits 85% of the display with the logical screen's shape (the logical size itself
// when SDL cannot tell the display's size).
SDL_Rect InitialWindowSize(int logicalWidth, int logicalHeight) {
    SDL_Rect usable{0, 0, logicalWidth, logicalHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return {0, 0, logicalWidth, logicalHeight};
    }
    const double scale = std::min({0.85 * usable.w / logicalWidth, 0.85 * usable.h / logicalHeight, 1.0});
    return {0, 0, std::max(1, int(std::lround(logicalWidth * scale))),
            std::max(1, int(std::lround(logicalHeight * scale)))};
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const BackendOptions& options) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend(options));
    if (!backend->Open(options)) return nullptr;
    return backend;
}

SdlBackend::SdlBackend(const BackendOptions& options) : _core(options) {}

SdlBackend::~SdlBackend() {
    _renderer.reset();
    if (_sdlRenderer) SDL_DestroyRenderer(_sdlRenderer);
    if (_window) SDL_DestroyWindow(_window);
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlBackend::Open(const BackendOptions& options) {
    // Touch screens are read as fingers only; SDL's mouse copies of them would click a second time.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A desktop compositor stays on: the game is not a full-screen shooter.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (!options.renderDriver.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, options.renderDriver.c_str());
    // SDL turns its command batching off when a driver is named; nothing else draws here, so keep it.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Window: no video (" + SdlError() + ")");
        return false;
    }
    _videoStarted = true;
    // Without a display SDL falls back to a driver that shows nothing: the game would run unseen
    // until killed. Only someone who names such a driver (SDL_VIDEODRIVER) gets it.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (chosen == nullptr || *chosen == '\0')) {
        Log::Error("Window: no display to show a window on (SDL could only offer its \"" + driver +
                   "\" video driver)");
        return false;
    }

    const int w = Screen::width(), h = Screen::height();
    const SDL_Rect size = InitialWindowSize(w, h);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    _windowedLogical = {0, 0, w, h};
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w,
                               size.h, flags);
    if (!_window) {
        Log::Error("Window: can not make the window (" + SdlError() + ")");
        return false;
    }
    SetIcon(options.iconPath);
    _sdlRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
    if (!_sdlRenderer) _sdlRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_sdlRenderer) {
        Log::Error("Window: can not make a renderer (" + SdlError() + ")");
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_sdlRenderer, &info) == 0 && info.name) _driverName = info.name;
    // The logical screen scaled to fit, centred, with bars where the shapes differ. SDL then gives
    // mouse and finger positions in the logical screen too.
    _renderer = std::make_unique<Renderer>(_sdlRenderer);
    SetLogicalSize(w, h);
    if (options.fullscreen) SetFullscreen(true);
    // Whether a present keeps the back buffer decides how much of each frame must be copied to it.
    const int age = _renderer->ProbeBackBufferAge();
    _renderer->SetBackBufferAge(age);
    Log::Info("Window: renderer " + _driverName + ", back buffer age after a present " +
              (age > 0 ? std::to_string(age) : std::string("unknown")));

    // Text events only while a text field asks for them.
    SDL_StopTextInput();

    _core.SetAudioDevice(options.soundCard ? SdlAudioDevice::Open(_core.GetMixer())
                                           : std::make_unique<VirtualAudioDevice>(_core.GetMixer()));
    _core.SetDraw([this] { Draw(); });
    _frequency = SDL_GetPerformanceFrequency();
    return true;
}

void SdlBackend::SetIcon(const std::string& path) {
    if (path.empty()) return;
    SDL_Surface* icon = IMG_Load(path.c_str());
    if (!icon) {
        Log::Warning("Window: can not read the icon " + path + " (" + std::string(IMG_GetError()) + ")");
        return;
    }
    SDL_SetWindowIcon(_window, icon);
    SDL_FreeSurface(icon);
}

bool SdlBackend::IsFullscreen() const {
    return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlBackend::SetLogicalSize(int width, int height) {
    Screen::SetSize(width, height);
    SDL_RenderSetLogicalSize(_sdlRenderer, width, height);
    _translator.SetLogicalSize(width, height);
    _redraw = true;
}

// Without a window manager nobody resizes a window that asks for full screen, so the window is
// first made borderless and as large as its display by hand; a window manager then takes over with
// its own full screen. Full screen lays the game out for the display's own size; the window goes
// back to the logical screen it was opened with.
void SdlBackend::SetFullscreen(bool fullscreen) {
    if (!_window || fullscreen == IsFullscreen()) return;
    SDL_Rect display{};
    const int index = std::max(0, SDL_GetWindowDisplayIndex(_window));
    if (fullscreen && SDL_GetDisplayBounds(index, &display) == 0 && display.w > 0 && display.h > 0) {
        SDL_GetWindowPosition(_window, &_windowedPlace.x, &_windowedPlace.y);
        SDL_GetWindowSize(_window, &_windowedPlace.w, &_windowedPlace.h);
        SDL_SetWindowBordered(_window, SDL_FALSE);
        SDL_SetWindowPosition(_window, display.x, display.y);
        SDL_SetWindowSize(_window, display.w, display.h);
    }
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("Window: can not switch full screen (" + SdlError() + ")");
    }
    if (fullscreen) {
        if (display.w > 0 && display.h > 0) SetLogicalSize(display.w, display.h);
    } else {
        SDL_SetWindowBordered(_window, SDL_TRUE);
        if (_windowedPlace.w > 0 && _windowedPlace.h > 0) {
            SDL_SetWindowSize(_window, _windowedPlace.w, _windowedPlace.h);
            SDL_SetWindowPosition(_window, _windowedPlace.x, _windowedPlace.y);
        }
        SetLogicalSize(_windowedLogical.w, _windowedLogical.h);
    }
    _redraw = true;
}

void SdlBackend::Take(const SDL_Event& event) {
    _translated.clear();
    _translator.Translate(event, _translated);
    // Input is the likeliest cause of a change: look at every frame again.
    if (!_translated.empty()) {
        _unchangedFrames = 0;
        _lastInput = SDL_GetPerformanceCounter();
    }
    for (BackendEvent& e : _translated) _core.Queue(std::move(e));
    if (_translator.TakeFullscreenToggle()) SetFullscreen(!IsFullscreen());
    if (_translator.TakeRedrawRequest()) _redraw = true;
}

void SdlBackend::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Take(event);
}

void SdlBackend::Frame() {
    Pump();
    if (Input::TextInputWanted() != bool(SDL_IsTextInputActive())) {
        if (Input::TextInputWanted()) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    _lastDelta = _lastFrame == 0 ? double(FramePeriod()) / double(_frequency)
                                 : double(now - _lastFrame) / double(_frequency);
    _lastFrame = now;
    _core.Frame(float(_lastDelta), _lastDelta);
}

bool SdlBackend::IsIdle() const {
    const double rate = double(_frequency) / double(FramePeriod());
    return double(_unchangedFrames) >= IdleAfterSeconds * rate;
}

void SdlBackend::Draw() {
    // A minimised window shows nothing; restoring it asks for a redraw.
    if (_translator.Minimised()) return;
    UIDrawCollector::Collect(_list, Screen::width(), Screen::height());
    if (_renderer->DrawIfChanged(_list, std::exchange(_redraw, false))) {
        ++_presented;
        _unchangedFrames = 0;
    } else {
        ++_unchangedFrames;
    }
}

Uint64 SdlBackend::FramePeriod() const {
    const int rate = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : DefaultFrameRate;
    return std::max<Uint64>(1, _frequency / Uint64(rate));
}

int SdlBackend::SlowLoopFrameRate() const {
    const int rate = _renderer->LastChangeFrameRate();
    if (rate <= 0 || IsIdle()) return 0;
    // Someone touching the screen may drag what the loop animates: every frame for a while.
    const Uint64 quiet = Uint64(IdleAfterSeconds * double(_frequency));
    if (_lastInput != 0 && SDL_GetPerformanceCounter() - _lastInput < quiet) return 0;
    return rate;
}

Uint64 SdlBackend::NextFramePeriod() const {
    if (IsIdle()) return std::max(FramePeriod(), _frequency / Uint64(IdleFrameRate));
    if (const int rate = SlowLoopFrameRate()) return std::max(FramePeriod(), _frequency / Uint64(rate));
    return FramePeriod();
}

void SdlBackend::WaitUntil(Uint64 deadline) {
    for (;;) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= deadline) return;
        // Whole milliseconds: less than one left is close enough.
        const int ms = int((deadline - now) * 1000 / _frequency);
        if (ms <= 0) return;
        SDL_Event event;
        if (!SDL_WaitEventTimeout(&event, ms)) continue;
        const bool slowed = IsIdle() || SlowLoopFrameRate() > 0;
        Take(event);
        // Input on a still or slowed screen is answered at once rather than at the next slow frame.
        if (slowed && !IsIdle() && SlowLoopFrameRate() == 0) return;
    }
}

void SdlBackend::Advance(double seconds) {
    const Uint64 end = SDL_GetPerformanceCounter() + Uint64(std::max(0.0, seconds) * double(_frequency));
    Uint64 next = SDL_GetPerformanceCounter();
    do {
        Frame();
        next += NextFramePeriod();
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now > next) next = now;  // late frames are not made up with a burst
        if (next >= end || QuitRequested()) break;
        WaitUntil(next);
    } while (!QuitRequested());
}

void SdlBackend::Run() {
    Uint64 next = SDL_GetPerformanceCounter();
    while (!QuitRequested()) {
        Frame();
        next += NextFramePeriod();
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now > next) {
            next = now;
        } else if (!QuitRequested()) {
            WaitUntil(next);
        }
    }
}

}  // namespace engine
