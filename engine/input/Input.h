#pragma once
// Touches, mouse and keys as one frame sees them.
//
// A backend (window or headless script) queues raw events as they arrive; BeginFrame(), called once
// before each runner step, turns the queue into this frame's state. Everything read during the frame
// (touch phases and deltas, button and key "went down/up this frame", typed text) stays the same until
// the next BeginFrame.
//
// Mouse and touches are kept apart, as on a phone: touches never move the mouse and the mouse is never
// reported as a touch. A backend that gets mouse events synthesised from touches must drop them.
//
// Positions are logical screen pixels, origin at the bottom left.
//
// Nothing is lost when events come faster than frames: a finger (or a button, or a key) that goes
// down and up within one frame is seen down in that frame and up in the next, so every press is seen
// by frame-based code. Events after such a deferred one (for the same finger, the mouse, or the same
// key) wait with it, which keeps their order.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* TouchPhaseName(TouchPhase phase);

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};
    // Movement since the previous frame; zero in the frame the finger began.
    Vector2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
    None,
    Escape,
    Return,
    KeypadEnter,
    Backspace,
    Delete,
    Tab,
    Space,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Home,
    End,
    F11,
};
constexpr int KeyCodeCount = static_cast<int>(KeyCode::F11) + 1;

// Mouse buttons by number, as GetMouseButton takes them.
enum MouseButton : int { MouseLeft = 0, MouseRight = 1, MouseMiddle = 2 };
constexpr int MouseButtonCount = 3;

// One raw event as a backend delivers it.
struct InputEvent {
    enum class Type {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseDown,
        MouseUp,
        MouseMove,
        KeyDown,
        KeyUp,
        Text
    };
    Type type = Type::MouseMove;
    int id = 0;  // finger id for touches, button number for the mouse
    Vector2 position{0.0f};
    KeyCode key = KeyCode::None;
    bool repeat = false;  // key auto-repeat while held
    std::string text;     // UTF-8, for Text
};

class Input {
  public:
    // --- Feeding (backends and tests)
    static void QueueEvent(InputEvent event);
    static void QueueTouchDown(int fingerId, Vector2 position);
    static void QueueTouchMove(int fingerId, Vector2 position);
    static void QueueTouchUp(int fingerId, Vector2 position);
    static void QueueTouchCancel(int fingerId, Vector2 position);
    static void QueueMouseDown(int button, Vector2 position);
    static void QueueMouseUp(int button, Vector2 position);
    static void QueueMouseMove(Vector2 position);
    static void QueueKeyDown(KeyCode key, bool repeat = false);
    static void QueueKeyUp(KeyCode key);
    static void QueueText(std::string utf8);

    // Turns the queued events into this frame's state. Call once before each frame.
    static void BeginFrame();
    // Forgets all state and queued events (tests, and a backend losing focus with fingers down).
    static void Reset();
    static std::size_t QueuedEventCount();

    // --- Touches, in the order the fingers went down. Ended and cancelled touches appear for one frame.
    static int touchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches();

    // --- Mouse
    static Vector3 mousePosition();
    // True once any mouse event has arrived (since the last Reset): touch-only devices have no mouse.
    static bool mousePresent();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // --- Keys. Auto-repeat does not count as going down again.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Text typed this frame, UTF-8, in order. Backspace (also on repeat) adds "\b" and Return adds "\n"
    // at the place where they were pressed among the typed characters, so an editor replays them in order.
    static const std::string& inputString();

    // Text fields ask for text input while they are selected; a backend turns its text events (and an
    // on-screen keyboard) on while this is true.
    static void SetTextInputWanted(bool wanted);
    static bool TextInputWanted();
};

}  // namespace engine
