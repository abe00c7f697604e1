#pragma once
// What the game's main program and the test driver see of a backend: the window (SDL2) or the
// headless one. A backend owns the runner, the mixer and the mixer's output device, and runs every
// frame in the same order:
//
//   events (the window's and injected ones, in the order they arrived: input to Input's queue,
//   focus and pause to the scene, quit to Application::Quit) -> the audio device's update with the
//   frame's length (so that the mixer's clock reads the game's time during the step) ->
//   Input::BeginFrame -> Runner::Step, whose draw hook draws the window (headless: nothing) and then
//   raises FrameEvents::Drawn.
//
// Game code cannot tell the two apart except by speed: headless frames have a fixed length and run
// as fast as they can; window frames are paced at the target frame rate and last as long as they
// really take.

#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"

namespace engine {

class AudioDevice;
class Mixer;
class Runner;
class Texture2D;

struct BackendOptions {
    // The logical screen that layout and input work in (Screen is set to it).
    int screenWidth = Screen::DefaultWidth;
    int screenHeight = Screen::DefaultHeight;
    bool headless = false;
    // Headless: the length of every frame, in seconds.
    float frameDelta = 1.0f / 60.0f;
    // Window only.
    bool fullscreen = false;
    std::string title = "Shapes";
    // A picture file (PNG) for the window's icon; none when empty or unreadable.
    std::string iconPath;
    // SDL's name of the render driver ("opengl", "software" ...); empty lets SDL choose.
    std::string renderDriver;
    // False leaves the sound card closed; sound then runs on a virtual device with frame time.
    bool soundCard = true;
};

// An event from outside the game: what a window, a touch screen or a test driver delivers.
struct BackendEvent {
    enum class Type { Input, Focus, Pause, Quit };
    Type type = Type::Input;
    InputEvent input;    // Input
    bool value = false;  // Focus: the game has focus now; Pause: the game is paused now

    static BackendEvent FromInput(InputEvent e) { return {Type::Input, std::move(e), false}; }
    static BackendEvent Focus(bool hasFocus) { return {Type::Focus, {}, hasFocus}; }
    static BackendEvent Pause(bool paused) { return {Type::Pause, {}, paused}; }
    static BackendEvent Quit() { return {Type::Quit, {}, false}; }
};

class Backend {
  public:
    // The headless backend, or the window backend, as `options.headless` says. Null, with a log
    // line, when the window cannot be made (no display).
    static std::unique_ptr<Backend> Create(const BackendOptions& options);
    virtual ~Backend() = default;

    virtual bool IsHeadless() const = 0;
    virtual Runner& GetRunner() = 0;
    virtual Mixer& GetMixer() = 0;
    virtual AudioDevice& GetAudioDevice() = 0;

    // --- Running
    // One frame, at once (the window backend does not wait for the frame to be due).
    virtual void Frame() = 0;
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Whole frames covering `seconds` (at least one). The window paces them in real time.
    virtual void Advance(double seconds) = 0;
    // Frames until Application::Quit is asked for. The window paces them at the target frame rate
    // and sleeps between them; headless runs them back to back.
    virtual void Run() = 0;
    bool QuitRequested() const { return Application::isQuitRequested(); }
    long FrameCount() const { return Time::frameCount(); }
    // Frame time run so far, in seconds (simulated time when headless).
    double Now() const { return Time::realtimeSinceStartup(); }

    // --- Injected events, taken in order at the start of the next frame
    virtual void Inject(BackendEvent event) = 0;
    void TouchDown(int fingerId, Vector2 position) {
        InjectInput(InputEvent::Type::TouchDown, fingerId, position);
    }
    void TouchMove(int fingerId, Vector2 position) {
        InjectInput(InputEvent::Type::TouchMove, fingerId, position);
    }
    void TouchUp(int fingerId, Vector2 position) {
        InjectInput(InputEvent::Type::TouchUp, fingerId, position);
    }
    void TouchCancel(int fingerId, Vector2 position) {
        InjectInput(InputEvent::Type::TouchCancel, fingerId, position);
    }
    void MouseDown(Vector2 position, int button = MouseLeft) {
        InjectInput(InputEvent::Type::MouseDown, button, position);
    }
    void MouseMove(Vector2 position) { InjectInput(InputEvent::Type::MouseMove, 0, position); }
    void MouseUp(Vector2 position, int button = MouseLeft) {
        InjectInput(InputEvent::Type::MouseUp, button, position);
    }
    void KeyDown(KeyCode key) { InjectKey(InputEvent::Type::KeyDown, key); }
    void KeyUp(KeyCode key) { InjectKey(InputEvent::Type::KeyUp, key); }
    // Down and up: seen down in the next frame and up in the one after.
    void KeyPress(KeyCode key) {
        KeyDown(key);
        KeyUp(key);
    }
    void Focus(bool hasFocus) { Inject(BackendEvent::Focus(hasFocus)); }
    void Pause(bool paused) { Inject(BackendEvent::Pause(paused)); }
    void Quit() { Inject(BackendEvent::Quit()); }

    // --- Pixels of the logical screen as the scene stands now, drawn on demand by the software
    // renderer at the logical size (the same pictures headless and windowed). Origin bottom-left.
    virtual std::shared_ptr<Texture2D> Capture() = 0;
    virtual Color32 ReadPixel(int x, int y) = 0;
    // False, with a log line, when the file cannot be written.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    // Frames rasterised so far: for the window, those drawn for display; headless, those drawn for
    // someone who asked for pixels. Pictures made for screenshots of the window are not counted.
    virtual long RasterisedFrames() const = 0;

  private:
    void InjectInput(InputEvent::Type type, int id, Vector2 position) {
        InputEvent e;
        e.type = type;
        e.id = id;
        e.position = position;
        Inject(BackendEvent::FromInput(std::move(e)));
    }
    void InjectKey(InputEvent::Type type, KeyCode key) {
        InputEvent e;
        e.type = type;
        e.key = key;
        Inject(BackendEvent::FromInput(std::move(e)));
    }
};

}  // namespace engine
