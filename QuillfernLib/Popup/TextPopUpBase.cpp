/*
 * Joins the text pop-up to the shared open and close animation: only the layout box moves, while
 * progress ticks go to the OnTick of the derived kind. The template's object handles are added to
 * the base field table.
 */
#include "QuillfernLib/Popup/TextPopUpBase.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace QuillfernLib::Popup {

engine::Transform* TextPopUpBase::ObjectForOpenCloseAnimation() const {
    engine::SceneObject* layout = PopUpLayout.Get();
    // Without a layout the base class skips both animations, and Close runs its completion at
    // once.
    return layout ? &layout->GetTransform() : nullptr;
}

void TextPopUpBase::Awake() {
    // Subscribed before the base step, so a handler is in place when the opening begins.
    EnableDisableAnimationTick.Subscribe([this](const std::any& value) { OnTick(value); }).Forever();
    PopUpBase::Awake();
}

const engine::FieldTable& TextPopUpBase::Fields() const {
    static const auto table = engine::FieldTable::Of<TextPopUpBase>(&PopUpBase::Fields())
                                  .Add("CancelButton", &TextPopUpBase::CancelButton)
                                  .Add("LaterButton", &TextPopUpBase::LaterButton)
                                  .Add("OkButton", &TextPopUpBase::OkButton)
                                  .Add("CrossCancel", &TextPopUpBase::CrossCancel)
                                  .Add("PopUpLayout", &TextPopUpBase::PopUpLayout);
    return table;
}

}  // namespace QuillfernLib::Popup
