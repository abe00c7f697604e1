/*
 * Decides when a corner layout is redrawn and leaves the placing to the subclass's Redraw. Start
 * draws once in either mode; Update reads RunOnlyOnce anew each frame, so clearing it at run time
 * starts the repeated redraws and setting it stops them.
 */
#include "QuillfernLib/Layout/UICornerLayoutBase.h"

namespace QuillfernLib::Layout {

void UICornerLayoutBase::Start() {
    Redraw();
}

void UICornerLayoutBase::Update() {
    if (!RunOnlyOnce) Redraw();
}

const engine::FieldTable& UICornerLayoutBase::Fields() const {
    static const auto table =
        engine::FieldTable::Of<UICornerLayoutBase>()
            .Add("PositionLayout", &UICornerLayoutBase::PositionLayout)
            .Add("DefaultMarginSize", &UICornerLayoutBase::DefaultMarginSize)
            .Add("ColliderExtensionMode", &UICornerLayoutBase::ColliderExtensionMode)
            .Add("BoxColliderExtensionPart", &UICornerLayoutBase::BoxColliderExtensionPart)
            .Add("RunOnlyOnce", &UICornerLayoutBase::RunOnlyOnce);
    return table;
}

}  // namespace QuillfernLib::Layout
