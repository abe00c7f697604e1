#pragma once
// Turns SDL's events into the backend events the game understands, for a window whose renderer has
// the logical screen as its logical size (SDL then hands over mouse positions in logical pixels from
// the top-left, and finger positions as fractions of the logical screen).
//
// - Fingers get small ids, the lowest free one first (0 for the first finger down), as on a phone.
// - Mouse events that SDL makes up from touches are dropped, so a tap is not also a click.
// - Losing focus lifts what is held: fingers are cancelled and mouse buttons go up, since their
//   releases would otherwise never arrive.
// - Minimising pauses, restoring (or showing or maximising) after that resumes.
// - F11 asks for full screen to be toggled (it still reaches Input as a key); exposure and size
//   changes ask for a redraw.

#include <SDL.h>

#include <map>
#include <utility>
#include <vector>

#include "engine/backend/Backend.h"

namespace engine {

class SdlEventTranslator {
  public:
    void SetLogicalSize(int width, int height);

    // Appends what `event` means to `out`.
    void Translate(const SDL_Event& event, std::vector<BackendEvent>& out);

    // True once after an event asked for it.
    bool TakeRedrawRequest() { return std::exchange(_redraw, false); }
    bool TakeFullscreenToggle() { return std::exchange(_toggleFullscreen, false); }

    bool Minimised() const { return _minimised; }
    int FingersDown() const { return int(_fingers.size()); }

    // SDL's key for the engine's key code; KeyCode::None for keys the game does not use.
    static KeyCode KeyFor(SDL_Keycode key);

  private:
    struct Finger {
        int id = 0;
        Vector2 position{0.0f};
    };
    Vector2 FingerPosition(float x, float y) const;
    Vector2 MousePosition(int x, int y) const;
    void LiftEverything(std::vector<BackendEvent>& out);
    void Window(const SDL_WindowEvent& window, std::vector<BackendEvent>& out);

    int _width = 1;
    int _height = 1;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, Finger> _fingers;
    bool _buttons[MouseButtonCount] = {false, false, false};
    Vector2 _mouse{0.0f};
    bool _minimised = false;
    bool _redraw = false;
    bool _toggleFullscreen = false;
};

}  // namespace engine
