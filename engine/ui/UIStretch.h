#pragma once
// Sizes the widget on its object relative to the screen or to a container (a widget or a panel).
//
// Sizes are worked out in screen pixels (the container's rectangle as the UI camera of the object's
// layer shows it), minus BorderPadding on each side, and turned into the widget's own units, so a
// widget under scaled parents still covers the asked part of the screen. Styles:
//   Horizontal / Vertical / Both   width and/or height = RelativeSize times the container's
//   BasedOnHeight                  width = RelativeSize.x and height = RelativeSize.y times its height
//   BasedOnWidth                   both from its width
//   FillKeepingRatio               InitialSize scaled to cover the container (times RelativeSize)
//   FitInternalKeepingRatio        InitialSize scaled to fit inside it (times RelativeSize)
// An object without a widget gets its local scale set instead (x and y), in its parent's units, as if
// it were InitialSize big: a group designed at 1920 x 1200 with InitialSize 1920 x 1200 gets scale 1 on
// a screen of that size.
// Applied on the first frame and, unless RunOnlyOnce, every frame; Apply() does it at once.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class UIRect;

class UIStretch : public Component {
  public:
    enum class Style {
        None,
        Horizontal,
        Vertical,
        Both,
        BasedOnHeight,
        BasedOnWidth,
        FillKeepingRatio,
        FitInternalKeepingRatio
    };

    Style StretchStyle = Style::None;
    Vector2 RelativeSize{1.0f, 1.0f};
    Vector2 InitialSize{1.0f, 1.0f};  // the design size, for the keeping-ratio styles
    Vector2 BorderPadding{0.0f};      // screen pixels off each side
    // The rectangle to follow; the whole screen when empty.
    Handle<UIRect> Container;
    bool RunOnlyOnce = false;

    void Apply();
    // The size the style asks for, in screen pixels (a component the style leaves alone is negative).
    Vector2 TargetScreenSize() const;

    const FieldTable& Fields() const override;

  protected:
    void Start() override { Apply(); }
    void Update() override {
        if (!RunOnlyOnce) Apply();
    }
};

}  // namespace engine
