#pragma once
// Pins its object into a screen corner: Redraw on the first frame, and on every frame after it too
// unless RunOnlyOnce.

#include "QuillfernLib/Layout/Position.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace QuillfernLib::Layout {

// How far the box collider reaches beyond the widget.
enum class BoxColliderExtension {
    None = 0,
    // Grown on every side by BoxColliderExtensionPart of the size.
    Equally = 1,
    // Grown by the margin towards the corner, so the gap to the screen edges reacts to touches too.
    FillCorner = 2,
    // Grown by twice the margin, centred.
    EquallyAndFillCorner = 3,
};

// What the corner layout's size follows.
enum class ScaleMode {
    ScreenWidth = 0,
    ScreenHeight = 1,
    MinOfWidthAndHeight = 2,
    MaxOfWidthAndHeight = 3,
    BasedOnOtherWidgetKeepingRatio = 4,
};

class UICornerLayoutBase : public engine::Component {
  public:
    Position PositionLayout = Position::LeftBottom;
    // Gap between the widget and the screen edges, in pixels of the reference screen.
    engine::Vector2 DefaultMarginSize{10.0f, 10.0f};
    BoxColliderExtension ColliderExtensionMode = BoxColliderExtension::None;
    float BoxColliderExtensionPart = 0.1f;
    bool RunOnlyOnce = true;

    virtual void Redraw() = 0;

    const engine::FieldTable& Fields() const override;

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace QuillfernLib::Layout
