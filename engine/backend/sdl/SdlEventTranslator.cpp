/*
 * Turns SDL events into backend events, appended to the caller's list in the order they should be
 * applied. Translate is the entry point and passes window events on to Window. Pressed buttons,
 * held fingers and the minimised state persist between calls, so that unmatched releases and
 * repeated pauses can be dropped. Redraws and full-screen toggles are raised as flags beside the
 * list. Positions are flipped from SDL's top-left origin to the game's bottom-left one, using the
 * size given to SetLogicalSize.
 */
#include "engine/backend/sdl/SdlEventTranslator.h"

#include <algorithm>
#include <set>

namespace engine {

namespace {

BackendEvent InputOf(InputEvent::Type type, int id, Vector2 position) {
    InputEvent e;
    e.type = type;
    e.id = id;
    e.position = position;
    return BackendEvent::FromInput(std::move(e));
}

// Other buttons give -1, which has to be rejected before the result is used as an index into the
// button states.
int ButtonFor(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return MouseLeft;
        case SDL_BUTTON_RIGHT:
            return MouseRight;
        case SDL_BUTTON_MIDDLE:
            return MouseMiddle;
        default:
            return -1;
    }
}

}  // namespace

void SdlEventTranslator::SetLogicalSize(int width, int height) {
    // Clamped so that a zero or negative size still gives a one-pixel screen. Positions already
    // stored are not rescaled; they change with their next event.
    _width = std::max(1, width);
    _height = std::max(1, height);
}

// SDL reports fingers as fractions of the surface, from 0 to 1, with y growing downwards. On an
// 800 by 600 screen (0.25, 0.25) becomes (200, 450).
Vector2 SdlEventTranslator::FingerPosition(float x, float y) const {
    return {x * float(_width), (1.0f - y) * float(_height)};
}

// At height 600, row 0 becomes 599 and row 599 becomes 0; without the - 1 the top row would land
// at 600, just outside the screen.
Vector2 SdlEventTranslator::MousePosition(int x, int y) const {
    // Whole logical pixels from the top-left; pixel (0, 0) is at the bottom-left for the game.
    return {float(x), float(_height - 1 - y)};
}

// A key with no entry gives None, and Translate then drops its press and its release alike. The
// Back key shares Escape, so the game can not tell the two apart.
KeyCode SdlEventTranslator::KeyFor(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_F11:
            return KeyCode::F11;
        default:
            return KeyCode::None;
    }
}

void SdlEventTranslator::LiftEverything(std::vector<BackendEvent>& out) {
    std::vector<Finger> held;
    for (const auto& [key, finger] : _fingers) held.push_back(finger);
    // Sorted by id so that the order of the cancels does not depend on the container's order,
    // which follows SDL's device and finger numbers.
    std::sort(held.begin(), held.end(), [](const Finger& a, const Finger& b) { return a.id < b.id; });
    for (const Finger& f : held) out.push_back(InputOf(InputEvent::Type::TouchCancel, f.id, f.position));
    // Once forgotten, these fingers' later motion and up events find no entry and are dropped
    // until a new down arrives.
    _fingers.clear();
    for (int b = 0; b < MouseButtonCount; ++b) {
        if (!_buttons[b]) continue;
        // Cleared so that the real release, should it still arrive, is not reported a second time.
        _buttons[b] = false;
        out.push_back(InputOf(InputEvent::Type::MouseUp, b, _mouse));
    }
}

void SdlEventTranslator::Window(const SDL_WindowEvent& window, std::vector<BackendEvent>& out) {
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.push_back(BackendEvent::Focus(true));
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Releases may go elsewhere once focus is gone, which would leave buttons and fingers
            // stuck. The lifts are appended before the focus change, so they are also queued
            // before it.
            LiftEverything(out);
            out.push_back(BackendEvent::Focus(false));
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // The flag is shared with the app background events in Translate, so when both report
            // the same change only one pause is sent.
            if (!_minimised) {
                _minimised = true;
                out.push_back(BackendEvent::Pause(true));
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            if (_minimised) {
                _minimised = false;
                out.push_back(BackendEvent::Pause(false));
            }
            _redraw = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            _redraw = true;
            break;
        default:
            break;
    }
}

void SdlEventTranslator::Translate(const SDL_Event& event, std::vector<BackendEvent>& out) {
    switch (event.type) {
        case SDL_QUIT:
            out.push_back(BackendEvent::Quit());
            break;
        case SDL_WINDOWEVENT:
            Window(event.window, out);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (!_minimised) {
                _minimised = true;
                out.push_back(BackendEvent::Pause(true));
            }
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (_minimised) {
                _minimised = false;
                out.push_back(BackendEvent::Pause(false));
            }
            _redraw = true;
            break;
        // The contents of render targets or textures may be lost here, so an unchanged scene still
        // has to be drawn again.
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            _redraw = true;
            break;

        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = KeyFor(event.key.keysym.sym);
            if (key == KeyCode::None) break;
            const bool down = event.type == SDL_KEYDOWN;
            // Auto-repeat is excluded, or holding the key would keep switching back and forth. The
            // key still goes to the game as an ordinary press below.
            if (down && key == KeyCode::F11 && !event.key.repeat) _toggleFullscreen = true;
            InputEvent e;
            e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            e.key = key;
            e.repeat = down && event.key.repeat != 0;
            out.push_back(BackendEvent::FromInput(std::move(e)));
            break;
        }
        case SDL_TEXTINPUT: {
            InputEvent e;
            e.type = InputEvent::Type::Text;
            e.text = event.text.text;
            out.push_back(BackendEvent::FromInput(std::move(e)));
            break;
        }

        case SDL_MOUSEMOTION:
            // SDL marks mouse events made from touches with this id; passing them on would report
            // one touch as both finger and mouse.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            _mouse = MousePosition(event.motion.x, event.motion.y);
            out.push_back(InputOf(InputEvent::Type::MouseMove, 0, _mouse));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const int button = ButtonFor(event.button.button);
            if (button < 0) break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // Stored before the unmatched-release check, so even a dropped release updates the
            // last known mouse position.
            _mouse = MousePosition(event.button.x, event.button.y);
            // A release without a press (the press went to another window) means nothing here.
            if (!down && !_buttons[button]) break;
            _buttons[button] = down;
            out.push_back(
                InputOf(down ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp, button, _mouse));
            break;
        }

        case SDL_FINGERDOWN: {
            const auto key = std::make_pair(event.tfinger.touchId, event.tfinger.fingerId);
            if (_fingers.count(key)) break;  // a repeated down changes nothing
            // Picks the lowest free id, since SDL's own finger ids need not be small or
            // consecutive. With 0, 1 and 2 held, lifting 1 makes the next finger 1 again, while 0
            // and 2 keep their ids.
            std::set<int> used;
            for (const auto& [k, f] : _fingers) used.insert(f.id);
            int id = 0;
            while (used.count(id)) ++id;
            const Finger finger{id, FingerPosition(event.tfinger.x, event.tfinger.y)};
            _fingers.emplace(key, finger);
            out.push_back(InputOf(InputEvent::Type::TouchDown, finger.id, finger.position));
            break;
        }
        case SDL_FINGERMOTION: {
            auto it = _fingers.find(std::make_pair(event.tfinger.touchId, event.tfinger.fingerId));
            if (it == _fingers.end()) break;
            it->second.position = FingerPosition(event.tfinger.x, event.tfinger.y);
            out.push_back(InputOf(InputEvent::Type::TouchMove, it->second.id, it->second.position));
            break;
        }
        case SDL_FINGERUP: {
            auto it = _fingers.find(std::make_pair(event.tfinger.touchId, event.tfinger.fingerId));
            if (it == _fingers.end()) break;
            // Copied out before the erase, which invalidates the iterator; the position is the one
            // from the up event, not the last motion.
            const Finger finger{it->second.id, FingerPosition(event.tfinger.x, event.tfinger.y)};
            _fingers.erase(it);
            out.push_back(InputOf(InputEvent::Type::TouchUp, finger.id, finger.position));
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
