#pragma once
// One pointer (a finger, or the mouse) as one frame's report sees it. Made fresh every frame.

#include "engine/math/Math.h"

namespace QuillfernLib::Input {

enum class PointerActionEnum { Down = 0, Up = 1, Move = 2 };

class Pointer {
  public:
    Pointer(int id, PointerActionEnum action, const engine::Vector3& position, const engine::Vector2& delta)
        : _id(id), _action(action), _position(position), _delta(delta) {}

    // The finger id; -1 for the mouse.
    int Id() const { return _id; }
    PointerActionEnum Action() const { return _action; }
    // Screen pixels, origin at the bottom left; z is 0 for touches.
    const engine::Vector3& Position() const { return _position; }
    // Pixels moved since the previous frame; zero for the mouse's Down and Up.
    const engine::Vector2& Delta() const { return _delta; }

  private:
    int _id;
    PointerActionEnum _action;
    engine::Vector3 _position;
    engine::Vector2 _delta;
};

}  // namespace QuillfernLib::Input
