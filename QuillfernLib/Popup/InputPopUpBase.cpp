#include "QuillfernLib/Popup/InputPopUpBase.h"

namespace QuillfernLib::Popup {

void InputPopUpBase::Awake() {
    // Phone keyboards would show a text line of their own above the keys; the desktop and headless
    // keyboards have none, so there is nothing to hide.
    //
    // OnTick is subscribed here and once more by the text pop-up's step: the background is set twice
    // to the same value on every tick.
    EnableDisableAnimationTick.Subscribe([this](const std::any& value) { OnTick(value); }).Forever();
    TextPopUpBase::Awake();
}

const engine::FieldTable& InputPopUpBase::Fields() const {
    static const auto table = engine::FieldTable::Of<InputPopUpBase>(&TextPopUpBase::Fields())
                                  .Add("BlockOkButtonIfEmpty", &InputPopUpBase::BlockOkButtonIfEmpty);
    return table;
}

}  // namespace QuillfernLib::Popup
