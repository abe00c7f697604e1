#pragma once
// One item of a scrolling strip. The strip listens to its items: an item only reports the drags and
// presses it is given, and how wide it is, so that the strip can lay the row out.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"

namespace QuillfernLib::Strip {

class StripItemBase;

struct DragEventArgs {
    engine::Vector3 DeltaPosition{0.0f};
};

struct PressEventArgs {
    bool IsDown = false;
};

class StripItemBase : public engine::Component {
  public:
    engine::Event<StripItemBase, StripItemBase&, DragEventArgs> DragEvent;
    engine::Event<StripItemBase, StripItemBase&, PressEventArgs> PressEvent;

    // The item's width in the strip's local units.
    virtual float Width() const = 0;

    virtual void OnDragEvent(engine::Vector3 deltaPosition);
    virtual void OnPressEvent(bool isDown);
    // A finger moved by `delta` screen pixels while on this item.
    virtual void OnDrag(engine::Vector2 delta);
    virtual void OnPress(bool isDown);
};

}  // namespace QuillfernLib::Strip
