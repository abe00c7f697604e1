/*
 * Connects a picture pop-up to the common pop-up behaviour. Ticks of the open and close animation
 * are forwarded to OnTick, which a derived class must supply, and the buttons and layout settings
 * are published through the field table.
 */
#include "QuillfernLib/Popup/ImagePopUpBase.h"

#include "QuillfernLib/Popup/PopUpButtons.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace QuillfernLib::Popup {

// The animation is given the pop-up's own transform, so the picture and any buttons placed under
// it move as one.
engine::Transform* ImagePopUpBase::ObjectForOpenCloseAnimation() const {
    return &GetTransform();
}

void ImagePopUpBase::Awake() {
    // Subscribed before the base Awake, so a tick raised while that runs already reaches OnTick.
    EnableDisableAnimationTick.Subscribe([this](const std::any& value) { OnTick(value); }).Forever();
    PopUpBase::Awake();
}

void ImagePopUpBase::DisableTouches() {
    // Covers the three bottom buttons only; CloseButton is not in the list and its collider is
    // left alone by this call.
    for (const auto* button : {&YesButton, &LaterButton, &CancelButton}) DisableButtonCollider(button->Get());
}

const engine::FieldTable& ImagePopUpBase::Fields() const {
    static const auto table = engine::FieldTable::Of<ImagePopUpBase>(&PopUpBase::Fields())
                                  .Add("ButtonsHeightInPercents", &ImagePopUpBase::ButtonsHeightInPercents)
                                  .Add("CancelButton", &ImagePopUpBase::CancelButton)
                                  .Add("LaterButton", &ImagePopUpBase::LaterButton)
                                  .Add("YesButton", &ImagePopUpBase::YesButton)
                                  .Add("CloseButton", &ImagePopUpBase::CloseButton)
                                  .Add("ShowCloseButton", &ImagePopUpBase::ShowCloseButton)
                                  .Add("MarginPercent", &ImagePopUpBase::MarginPercent);
    return table;
}

}  // namespace QuillfernLib::Popup
