/*
 * Drives the open and close animation of a pop-up made of widgets: the box's transform is handed
 * out to be moved, while OnTick turns the progress value into the background's alpha.
 * DisableTouches cuts off the four buttons one by one.
 */
#include "QuillfernLib/Popup/Widgets/SimpleImagePopUp.h"

#include "QuillfernLib/ChildLock/UIButtonLockableBase.h"
#include "QuillfernLib/Pages/Buttons/UIButtonSimpleBase.h"
#include "QuillfernLib/Popup/PopUpButtons.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIWidget.h"

namespace QuillfernLib::Popup {

engine::Transform* SimpleImagePopUp::ObjectForOpenCloseAnimation() const {
    engine::UIWidget* box = PopUpWidget.Get();
    return box ? &box->GetTransform() : nullptr;
}

void SimpleImagePopUp::OnTick(const std::any& value) {
    const float* progress = std::any_cast<float>(&value);
    if (!progress) return;
    if (auto* background = Background.Get()) {
        engine::Color color = background->Color();
        // Progress is scaled by the alpha limit, so a limit of 0.6 at progress 0.5 gives 0.3. The
        // colour is read first because only its alpha may change.
        color.a = MaxAlphaForGrayBackground * *progress;
        background->SetColor(color);
    }
}

void SimpleImagePopUp::DisableTouches() {
    // An unset button gives null here, because taking the scene object of a null component would
    // be undefined behaviour.
    auto objectOf = [](engine::Component* button) { return button ? &button->GetSceneObject() : nullptr; };
    DisableButtonCollider(objectOf(YesButton.Get()));
    DisableButtonCollider(objectOf(LaterButton.Get()));
    DisableButtonCollider(objectOf(CancelButton.Get()));
    DisableButtonCollider(objectOf(CancelCrossButton.Get()));
}

const engine::FieldTable& SimpleImagePopUp::Fields() const {
    // Built on the first call and shared by every instance; the base class's table is passed in as
    // its parent.
    static const auto table = engine::FieldTable::Of<SimpleImagePopUp>(&SimpleImagePopUpBase::Fields())
                                  .Add("Background", &SimpleImagePopUp::Background)
                                  .Add("ColoredBackground", &SimpleImagePopUp::ColoredBackground)
                                  .Add("Foreground", &SimpleImagePopUp::Foreground)
                                  .Add("PopUpWidget", &SimpleImagePopUp::PopUpWidget);
    return table;
}

}  // namespace QuillfernLib::Popup
