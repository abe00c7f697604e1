/*
 * Recomputes a widget's place, size and collider from scratch in one pass of Redraw. The pass
 * settles the scale factor, picks the parent's size, finds the widget's centre, moves and resizes
 * the widget, and then passes the scaled margin to ExtendCollider. The widget is looked up once,
 * in Awake, and Redraw does nothing while that handle is empty. The factor is kept between passes
 * in _scaleCoeff, so it can serve again when no new one can be computed.
 */
#include "QuillfernLib/Layout/Widgets/UICornerLayout.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace QuillfernLib::Layout {

void UICornerLayout::Awake() {
    _widget = engine::Handle<engine::UIWidget>(GetComponent<engine::UIWidget>());
    if (!_widget) engine::Log::Error("UICornerLayout: I can not find widget");
}

void UICornerLayout::Redraw() {
    engine::UIWidget* widget = _widget.Get();
    if (!widget) return;

    // With no base widget the factor from the previous pass stays in use. A base 324 wide against
    // a reference width of 648 gives 0.5.
    if (ScaleMode == Layout::ScaleMode::BasedOnOtherWidgetKeepingRatio) {
        if (const engine::UIWidget* base = BaseWidget.Get()) {
            _scaleCoeff = static_cast<float>(base->Width()) / StandardScreenSizes.x;
        }
    } else {
        _scaleCoeff = ScreenFactor(ScaleMode, StandardScreenSizes);
    }
    const float k = _scaleCoeff;

    // ParentWidget wins over ParentPanel, and the screen size stands in when neither is set.
    engine::Vector2 parent(static_cast<float>(engine::Screen::width()),
                           static_cast<float>(engine::Screen::height()));
    if (const engine::UIWidget* w = ParentWidget.Get()) {
        parent = engine::Vector2(static_cast<float>(w->Width()), static_cast<float>(w->Height()));
    } else if (const engine::UIPanel* p = ParentPanel.Get()) {
        parent = engine::Vector2(p->Width(), p->Height());
    }

    // Distance from the corner's edges to the widget's centre. With k = 2, a margin of 10 and a
    // size of 46 it is 20 + 46 = 66.
    const engine::Vector2 offset(k * DefaultMarginSize.x + k * DefaultSize.x / 2.0f,
                                 k * DefaultSize.y / 2.0f + k * DefaultMarginSize.y);
    engine::Vector2 point(0.0f);
    switch (PositionLayout) {
        case Position::LeftBottom:
            point = offset;
            break;
        case Position::LeftTop:
            point = {offset.x, parent.y - offset.y};
            break;
        case Position::RightBottom:
            point = {parent.x - offset.x, offset.y};
            break;
        case Position::RightTop:
            point = {parent.x - offset.x, parent.y - offset.y};
            break;
        case Position::LeftMiddle:
        case Position::RightMiddle:
            // The flag keeps a Redraw that runs again and again from flooding the log. The return
            // leaves position, size and collider as they were.
            if (!_reportedUnsupportedPosition) {
                engine::Log::Error("UICornerLayout: only the four corners are supported.");
                _reportedUnsupportedPosition = true;
            }
            return;
    }

    // The point is measured from the parent's bottom left, the local position from its centre. In
    // a parent 648 wide, a right corner with offset 66 gives 582, then 582 - 324 = 258.
    const engine::Vector2 centre = point - parent / 2.0f;
    widget->GetTransform().SetLocalPosition(engine::Vector3(centre.x, centre.y, 0.0f));
    // The casts drop the fraction: 1.25 * 46 = 57.5 becomes 57.
    widget->SetWidth(static_cast<int>(k * DefaultSize.x));
    widget->SetHeight(static_cast<int>(k * DefaultSize.y));

    // Must follow the two size calls, because ExtendCollider reads the width and height back from
    // the widget.
    ExtendCollider(k * DefaultMarginSize);
}

// Both reference sizes must be nonzero, as they are divisors. A 1296 x 1164 screen against 648 x
// 388 gives x = 2 and y = 3, so the minimum mode returns 2 and the maximum mode 3.
float UICornerLayout::ScreenFactor(Layout::ScaleMode mode, const engine::Vector2& standardScreenSizes) {
    const float x = static_cast<float>(engine::Screen::width()) / standardScreenSizes.x;
    const float y = static_cast<float>(engine::Screen::height()) / standardScreenSizes.y;
    switch (mode) {
        case Layout::ScaleMode::ScreenWidth:
            return x;
        case Layout::ScaleMode::ScreenHeight:
            return y;
        case Layout::ScaleMode::MaxOfWidthAndHeight:
            return std::max(x, y);
        case Layout::ScaleMode::MinOfWidthAndHeight:
        case Layout::ScaleMode::BasedOnOtherWidgetKeepingRatio:
            break;
    }
    return std::min(x, y);
}

void UICornerLayout::ExtendCollider(const engine::Vector2& m) const {
    engine::BoxCollider* collider = GetComponent<engine::BoxCollider>();
    const engine::UIWidget* widget = _widget.Get();
    if (!collider || !widget) return;
    const auto w = static_cast<float>(widget->Width());
    const auto h = static_cast<float>(widget->Height());

    switch (ColliderExtensionMode) {
        // The part is added on each side, hence the factor 2: a part of 0.25 turns a width of 40
        // into 60, 10 more at either end.
        case BoxColliderExtension::Equally: {
            const float d = 1.0f + 2.0f * BoxColliderExtensionPart;
            collider->SetSize({d * w, d * h, 0.0f});
            collider->SetCenter(engine::Vector3(0.0f));
            break;
        }
        // Grows by one margin and shifts by half of it towards the corner, so the inner edges stay
        // on the widget's. At a right corner, width 46 and margin 10 give size 56 and centre 5,
        // spanning -23 to 33.
        case BoxColliderExtension::FillCorner: {
            collider->SetSize({w + m.x, h + m.y, 0.0f});
            const float sx = (PositionLayout == Position::RightBottom || PositionLayout == Position::RightTop)
                                 ? 1.0f
                                 : -1.0f;
            const float sy =
                (PositionLayout == Position::LeftTop || PositionLayout == Position::RightTop) ? 1.0f : -1.0f;
            collider->SetCenter({sx * m.x / 2.0f, sy * m.y / 2.0f, 0.0f});
            break;
        }
        // A full margin on both sides keeps the collider centred on the widget.
        case BoxColliderExtension::EquallyAndFillCorner:
            collider->SetSize({w + 2.0f * m.x, h + 2.0f * m.y, 0.0f});
            collider->SetCenter(engine::Vector3(0.0f));
            break;
        case BoxColliderExtension::None:
            collider->SetSize({w, h, 0.0f});
            break;
    }
}

const engine::FieldTable& UICornerLayout::Fields() const {
    static const auto table = engine::FieldTable::Of<UICornerLayout>(&UICornerLayoutBase::Fields())
                                  .Add("ParentPanel", &UICornerLayout::ParentPanel)
                                  .Add("ParentWidget", &UICornerLayout::ParentWidget)
                                  .Add("BaseWidget", &UICornerLayout::BaseWidget)
                                  .Add("StandardScreenSizes", &UICornerLayout::StandardScreenSizes)
                                  .Add("DefaultSize", &UICornerLayout::DefaultSize)
                                  .Add("ScaleMode", &UICornerLayout::ScaleMode)
                                  .Add("_scaleCoeff", &UICornerLayout::_scaleCoeff);
    return table;
}

}  // namespace QuillfernLib::Layout
