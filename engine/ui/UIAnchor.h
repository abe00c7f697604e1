#pragma once
// Keeps its object at a side or corner of the screen or of a container (a widget or a panel).
//
// The point, in screen pixels: the chosen side of the container's rectangle, plus RelativeOffset
// times the rectangle's size, plus PixelOffset. The object's world x and y go there (seen through the
// UI camera of its layer); its z stays. Applied on the first frame and, unless RunOnlyOnce, every
// frame, so it follows screen and container changes; Reposition() applies it at once.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Rect.h"

namespace engine {

class UIRect;

class UIAnchor : public Component {
  public:
    enum class Side { BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };

    Side AnchorSide = Side::Center;
    Vector2 RelativeOffset{0.0f};
    Vector2 PixelOffset{0.0f};
    // The rectangle to anchor to; the whole screen when empty.
    Handle<UIRect> Container;
    bool RunOnlyOnce = false;

    void Reposition();
    // The container's rectangle in screen pixels.
    Rect ContainerScreenRect() const;
    // The anchored point in screen pixels.
    Vector2 TargetScreenPoint() const;

    const FieldTable& Fields() const override;

  protected:
    void Start() override { Reposition(); }
    void Update() override {
        if (!RunOnlyOnce) Reposition();
    }
};

// The rectangle, in screen pixels, that a widget or panel covers (the whole screen for none).
Rect ScreenRectOf(const UIRect* rect, int layer);

}  // namespace engine
