#pragma once
// Pointer notifications that the UI camera delivers to the components of the object whose box
// collider was hit. A component receives them by deriving from this interface as well as Component;
// only enabled components on active objects are told.
//
// For one pointer, in order: OnPress(true) on the front-most collider under it; OnDrag(delta) each
// frame it moves once it has gone past the drag threshold (the first one carries the whole movement
// since the press); OnDragOut() each time it leaves the pressed collider; OnPress(false) when it lifts
// (or is cancelled), to the same object wherever the pointer is; then OnClick() if it lifted over the
// same collider without having moved past the click threshold. Deltas and positions are screen pixels.

#include "engine/math/Math.h"

namespace engine {

class IUIEventHandler {
  public:
    virtual ~IUIEventHandler() = default;

    virtual void OnPress(bool /*pressed*/) {}
    virtual void OnClick() {}
    virtual void OnDrag(Vector2 /*delta*/) {}
    virtual void OnDragOut() {}
    // The mouse came over (true) or left (false) the collider; touches never hover.
    virtual void OnHover(bool /*over*/) {}
    // A press selected this object (true) or another press took the selection away (false).
    virtual void OnSelect(bool /*selected*/) {}
};

}  // namespace engine
