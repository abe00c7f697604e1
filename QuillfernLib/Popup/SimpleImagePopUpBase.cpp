/*
 * Joins the picture pop-up to the shared open and close animation: the whole object moves, and
 * each progress tick goes to the OnTick of the derived kind. The four buttons are added to the
 * base field table.
 */
#include "QuillfernLib/Popup/SimpleImagePopUpBase.h"

#include "QuillfernLib/ChildLock/UIButtonLockableBase.h"
#include "QuillfernLib/Pages/Buttons/UIButtonSimpleBase.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace QuillfernLib::Popup {

engine::Transform* SimpleImagePopUpBase::ObjectForOpenCloseAnimation() const {
    // Being the pop-up's own transform, it is not hidden by the opening routine.
    return &GetTransform();
}

void SimpleImagePopUpBase::Awake() {
    // The event is a member of this same object, so the handler cannot outlive it.
    EnableDisableAnimationTick.Subscribe([this](const std::any& value) { OnTick(value); }).Forever();
    PopUpBase::Awake();
}

const engine::FieldTable& SimpleImagePopUpBase::Fields() const {
    static const auto table = engine::FieldTable::Of<SimpleImagePopUpBase>(&PopUpBase::Fields())
                                  .Add("YesButton", &SimpleImagePopUpBase::YesButton)
                                  .Add("LaterButton", &SimpleImagePopUpBase::LaterButton)
                                  .Add("CancelButton", &SimpleImagePopUpBase::CancelButton)
                                  .Add("CancelCrossButton", &SimpleImagePopUpBase::CancelCrossButton);
    return table;
}

}  // namespace QuillfernLib::Popup
