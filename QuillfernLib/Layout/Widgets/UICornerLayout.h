#pragma once
// Pins the widget on its object into a corner of its parent (a widget, a panel, or the screen) at a
// size that follows the screen: DefaultSize and DefaultMarginSize are given for the reference screen
// StandardScreenSizes and scaled by the factor that ScaleMode picks. The widget's centre ends up
// k * (margin + size / 2) from both edges of its corner. Only the four corners are supported.
//
// A box collider on the same object is sized as ColliderExtensionMode says.

#include "QuillfernLib/Layout/UICornerLayoutBase.h"
#include "engine/core/Handle.h"

namespace engine {
class UIPanel;
class UIWidget;
}  // namespace engine

namespace QuillfernLib::Layout {

class UICornerLayout : public UICornerLayoutBase {
  public:
    engine::Handle<engine::UIPanel> ParentPanel;
    engine::Handle<engine::UIWidget> ParentWidget;
    // The widget whose width the size follows with BasedOnOtherWidgetKeepingRatio.
    engine::Handle<engine::UIWidget> BaseWidget;
    engine::Vector2 StandardScreenSizes{648.0f, 388.0f};
    engine::Vector2 DefaultSize{46.0f, 46.0f};
    Layout::ScaleMode ScaleMode = Layout::ScaleMode::MinOfWidthAndHeight;

    void Redraw() override;

    // The last factor applied to the reference sizes.
    float ScaleCoefficient() const { return _scaleCoeff; }
    // The factor of a mode that follows the screen (not BasedOnOtherWidgetKeepingRatio) on the
    // current screen, for layouts that keep clear of the corner buttons.
    static float ScreenFactor(Layout::ScaleMode mode, const engine::Vector2& standardScreenSizes);

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;

  private:
    void ExtendCollider(const engine::Vector2& margin) const;

    // Until a factor is known the reference sizes are used as they are.
    float _scaleCoeff = 1.0f;
    engine::Handle<engine::UIWidget> _widget;
    bool _reportedUnsupportedPosition = false;
};

}  // namespace QuillfernLib::Layout
