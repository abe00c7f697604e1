/*
 * Raw events wait in one process-wide State until BeginFrame replays them through a FrameBuilder,
 * which applies each event or holds it back for a later frame. An event is held back when applying
 * it would hide a change already made in this frame, such as a release of a button that has just
 * gone down. The touch, mouse, key and text getters only read State, so their answers change at
 * BeginFrame or Reset, not when something is queued. For example, down, up and down of one key
 * queued together need three BeginFrame calls to play out.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <set>

namespace engine {

namespace {

// The flag travels with the event while it waits, so a key press held back for several frames
// still adds its character only once.
struct Queued {
    InputEvent event;
    bool textDone = false;  // its "\b" or "\n" already went into a frame's text
};

// The three touch vectors share their indexes, so adding or removing a touch must change all of
// them together.
struct State {
    std::vector<Queued> queue;

    std::vector<Touch> touches;
    std::vector<Vector2> touchStart;  // position at the start of the frame, parallel to touches
    std::vector<bool> touchBegan;     // began this frame, parallel to touches

    Vector2 mouse{0.0f};
    bool mouseSeen = false;
    std::array<bool, MouseButtonCount> held{};
    std::array<bool, MouseButtonCount> down{};
    std::array<bool, MouseButtonCount> up{};

    std::array<bool, KeyCodeCount> keyHeld{};
    std::array<bool, KeyCodeCount> keyDown{};
    std::array<bool, KeyCodeCount> keyUp{};

    std::string text;
    bool textWanted = false;
};

// A function-local static is built at first use, so input can be queued before this file's other
// statics would be ready.
State& S() {
    static State state;
    return state;
}

bool IsEnded(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

int FindTouch(const State& s, int fingerId) {
    for (std::size_t i = 0; i < s.touches.size(); ++i) {
        if (s.touches[i].fingerId == fingerId) return static_cast<int>(i);
    }
    return -1;
}

bool ValidButton(int b) {
    return b >= 0 && b < MouseButtonCount;
}
int KeyIndex(KeyCode k) {
    return static_cast<int>(k);
}

// Handles one event; returns false when it must wait for the next frame.
class FrameBuilder {
  public:
    // A builder lives for one BeginFrame call. Its blocks therefore vanish with it, and events
    // that waited get a fresh try in the next frame.
    explicit FrameBuilder(State& s) : _s(s) {}

    bool Apply(Queued& q) {
        const InputEvent& e = q.event;
        switch (e.type) {
            case InputEvent::Type::TouchDown:
            case InputEvent::Type::TouchMove:
            case InputEvent::Type::TouchUp:
            case InputEvent::Type::TouchCancel:
                return Touch(e);
            case InputEvent::Type::MouseDown:
            case InputEvent::Type::MouseUp:
            case InputEvent::Type::MouseMove:
                return Mouse(e);
            case InputEvent::Type::KeyDown:
            case InputEvent::Type::KeyUp:
                return Key(q);
            case InputEvent::Type::Text:
                _s.text += e.text;
                return true;
        }
        return true;
    }

  private:
    // Finds the finger by id and moves it through its phases. Once one of its events is deferred,
    // the later ones for that id wait too, while other fingers carry on.
    bool Touch(const InputEvent& e) {
        if (_blockedFingers.count(e.id)) return false;
        const int i = FindTouch(_s, e.id);
        auto defer = [&] {
            _blockedFingers.insert(e.id);
            return false;
        };
        if (i < 0) {
            if (e.type != InputEvent::Type::TouchDown) return true;  // a finger we never saw go down
            _s.touches.push_back({e.id, e.position, Vector2(0.0f), TouchPhase::Began});
            _s.touchStart.push_back(e.position);
            _s.touchBegan.push_back(true);
            return true;
        }
        engine::Touch& t = _s.touches[static_cast<std::size_t>(i)];
        if (IsEnded(t.phase)) return defer();  // the same finger id again: a new touch, next frame
        const bool ending = e.type == InputEvent::Type::TouchUp || e.type == InputEvent::Type::TouchCancel;
        if (ending) {
            // A touch that began in this frame must be seen as Began first. Down and up queued
            // together thus give Began now and Ended in the next frame.
            if (_s.touchBegan[static_cast<std::size_t>(i)]) return defer();
            t.phase = e.type == InputEvent::Type::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
        }
        // Reached only when nothing was deferred, so a waiting release does not move the finger
        // early.
        t.position = e.position;  // a repeated down of a held finger counts as a move
        return true;
    }

    // All buttons and the pointer share one block. If a move could overtake a waiting release,
    // that release would later pull the pointer back to an older position.
    bool Mouse(const InputEvent& e) {
        if (_mouseBlocked) return false;
        _s.mouseSeen = true;
        auto defer = [&] {
            _mouseBlocked = true;
            return false;
        };
        if (e.type == InputEvent::Type::MouseMove) {
            _s.mouse = e.position;
            return true;
        }
        if (!ValidButton(e.id)) return true;
        const auto b = static_cast<std::size_t>(e.id);
        if (e.type == InputEvent::Type::MouseDown) {
            // The button was released in this frame; going down again now would show it as both
            // released and held, so the press waits.
            if (_s.up[b]) return defer();
            _s.mouse = e.position;
            // A second down of a held button only moves the pointer and does not report another
            // press.
            if (!_s.held[b]) {
                _s.held[b] = true;
                _s.down[b] = true;
            }
            return true;
        }
        // Pressed in this frame, so the release waits until the press has been visible for a
        // frame.
        if (_s.down[b]) return defer();
        _s.mouse = e.position;
        if (_s.held[b]) {
            _s.held[b] = false;
            _s.up[b] = true;
        }
        return true;
    }

    // Works in two steps: the text of editing keys is added first, then the key state is changed
    // or deferred. The text step must come before the block check, or a backspace behind a blocked
    // key would land after characters typed later.
    bool Key(Queued& q) {
        const InputEvent& e = q.event;
        const int k = KeyIndex(e.key);
        // KeyCode::None has index 0 and stands for no key, so it never gets a state.
        if (k <= 0 || k >= KeyCodeCount) return true;
        const auto ki = static_cast<std::size_t>(k);
        if (e.type == InputEvent::Type::KeyDown && !q.textDone) {
            // Editing keys reach text fields in order with the typed text, even when the key state waits.
            if (e.key == KeyCode::Backspace) _s.text += '\b';
            if (e.key == KeyCode::Return || e.key == KeyCode::KeypadEnter) _s.text += '\n';
            q.textDone = true;
        }
        if (_blockedKeys[ki]) return false;
        auto defer = [&] {
            _blockedKeys[ki] = true;
            return false;
        };
        if (e.type == InputEvent::Type::KeyDown) {
            if (_s.keyUp[ki]) return defer();
            // A repeat for a key not known to be held, for example after Reset, marks it held
            // without reporting a new press.
            if (!_s.keyHeld[ki] && !e.repeat) _s.keyDown[ki] = true;
            _s.keyHeld[ki] = true;
            return true;
        }
        if (_s.keyDown[ki]) return defer();
        if (_s.keyHeld[ki]) {
            _s.keyHeld[ki] = false;
            _s.keyUp[ki] = true;
        }
        return true;
    }

    State& _s;
    // Fingers are kept in a set because their ids are arbitrary numbers, whereas mouse buttons and
    // keys have small fixed ranges.
    std::set<int> _blockedFingers;
    bool _mouseBlocked = false;
    std::array<bool, KeyCodeCount> _blockedKeys{};
};

}  // namespace

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

// Only stores the event; nothing shows in the frame state before the next BeginFrame.
void Input::QueueEvent(InputEvent event) {
    S().queue.push_back({std::move(event), false});
}

void Input::QueueTouchDown(int fingerId, Vector2 position) {
    QueueEvent({InputEvent::Type::TouchDown, fingerId, position});
}
void Input::QueueTouchMove(int fingerId, Vector2 position) {
    QueueEvent({InputEvent::Type::TouchMove, fingerId, position});
}
void Input::QueueTouchUp(int fingerId, Vector2 position) {
    QueueEvent({InputEvent::Type::TouchUp, fingerId, position});
}
void Input::QueueTouchCancel(int fingerId, Vector2 position) {
    QueueEvent({InputEvent::Type::TouchCancel, fingerId, position});
}
void Input::QueueMouseDown(int button, Vector2 position) {
    QueueEvent({InputEvent::Type::MouseDown, button, position});
}
void Input::QueueMouseUp(int button, Vector2 position) {
    QueueEvent({InputEvent::Type::MouseUp, button, position});
}
void Input::QueueMouseMove(Vector2 position) {
    // The 0 is a filler: Mouse() does not look at the id of a move.
    QueueEvent({InputEvent::Type::MouseMove, 0, position});
}
void Input::QueueKeyDown(KeyCode key, bool repeat) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = key;
    e.repeat = repeat;
    QueueEvent(std::move(e));
}
void Input::QueueKeyUp(KeyCode key) {
    InputEvent e;
    e.type = InputEvent::Type::KeyUp;
    e.key = key;
    QueueEvent(std::move(e));
}
void Input::QueueText(std::string utf8) {
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.text = std::move(utf8);
    QueueEvent(std::move(e));
}

// Works in three passes: clear what belonged to the last frame, replay the queue, then derive
// touch movement. The order matters, because the builder decides what to defer from the flags set
// since the clearing.
void Input::BeginFrame() {
    State& s = S();

    // Touches that ended last frame are gone; the others start the frame stationary.
    std::vector<Touch> kept;
    for (const Touch& t : s.touches) {
        if (!IsEnded(t.phase)) kept.push_back(t);
    }
    // Indexes shift when ended touches are dropped, so the two parallel vectors are rebuilt from
    // the surviving ones.
    s.touches = std::move(kept);
    s.touchStart.clear();
    s.touchBegan.assign(s.touches.size(), false);
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0.0f);
        s.touchStart.push_back(t.position);
    }
    s.down.fill(false);
    s.up.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.text.clear();

    std::vector<Queued> queue;
    // Taking the queue out first leaves s.queue empty, so it can collect anything queued during
    // the replay without disturbing the loop.
    queue.swap(s.queue);
    FrameBuilder builder(s);
    std::vector<Queued> waiting;
    for (Queued& q : queue) {
        // Waiting events keep their relative order, which a later replay relies on.
        if (!builder.Apply(q)) waiting.push_back(std::move(q));
    }
    // Events queued meanwhile (none from a single-threaded backend) go after the waiting ones.
    waiting.insert(waiting.end(), std::make_move_iterator(s.queue.begin()),
                   std::make_move_iterator(s.queue.end()));
    s.queue = std::move(waiting);

    for (std::size_t i = 0; i < s.touches.size(); ++i) {
        Touch& t = s.touches[i];
        if (s.touchBegan[i]) continue;
        // Measured from the start of the frame, so several moves add up to one delta: from x 10 to
        // 14 and then 13 gives 3. A finger that returns to its starting point stays Stationary.
        t.deltaPosition = t.position - s.touchStart[i];
        if (t.phase == TouchPhase::Stationary && t.deltaPosition != Vector2(0.0f))
            t.phase = TouchPhase::Moved;
    }
}

// Whether text input is wanted survives, since it is a request from the text fields and not
// something the events produced.
void Input::Reset() {
    const bool wanted = S().textWanted;
    S() = State{};
    S().textWanted = wanted;
}

std::size_t Input::QueuedEventCount() {
    return S().queue.size();
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

// An index out of range gives a default Touch instead of failing. The reference to a real touch is
// good only until the next BeginFrame or Reset, which replace the vector.
const Touch& Input::GetTouch(int index) {
    static const Touch none{};
    const auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return none;
    return t[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    return S().touches;
}

Vector3 Input::mousePosition() {
    return Vector3(S().mouse, 0.0f);
}
bool Input::mousePresent() {
    return S().mouseSeen;
}

// The range check comes first, so an unknown button number reads as not pressed and never indexes
// the array.
bool Input::GetMouseButton(int button) {
    return ValidButton(button) && S().held[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && S().down[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && S().up[static_cast<std::size_t>(button)];
}

namespace {
// Shared by the three key getters; None and values outside the enum read as false.
bool KeyFlag(const std::array<bool, KeyCodeCount>& flags, KeyCode key) {
    const int k = KeyIndex(key);
    return k > 0 && k < KeyCodeCount && flags[static_cast<std::size_t>(k)];
}
}  // namespace

bool Input::GetKey(KeyCode key) {
    return KeyFlag(S().keyHeld, key);
}
bool Input::GetKeyDown(KeyCode key) {
    return KeyFlag(S().keyDown, key);
}
bool Input::GetKeyUp(KeyCode key) {
    return KeyFlag(S().keyUp, key);
}

const std::string& Input::inputString() {
    return S().text;
}

void Input::SetTextInputWanted(bool wanted) {
    S().textWanted = wanted;
}
bool Input::TextInputWanted() {
    return S().textWanted;
}

}  // namespace engine
