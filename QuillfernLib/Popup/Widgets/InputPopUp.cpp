/*
 * Links the template's text field, message label and background to the pop-up's virtual interface.
 * Each frame Update copies the message's font size to the typed text and, when
 * BlockOkButtonIfEmpty is set, lets InputText decide whether the OK button's collider is on.
 */
#include "QuillfernLib/Popup/Widgets/InputPopUp.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"

namespace QuillfernLib::Popup {

std::string InputPopUp::InputText() const {
    const engine::UIInput* input = Input.Get();
    return input ? input->Value() : std::string();
}

void InputPopUp::SetPlaceholder(const std::string& text) {
    if (auto* input = Input.Get()) input->DefaultText = text;
}

void InputPopUp::OnTick(const std::any& value) {
    // The value must hold exactly a float. For another type, such as double, the pointer form of
    // any_cast gives null instead of throwing, and the tick is dropped.
    const float* progress = std::any_cast<float>(&value);
    if (!progress) return;
    if (auto* background = Background.Get()) background->SetAlpha(*progress);
}

void InputPopUp::Update() {
    engine::UIInput* input = Input.Get();
    engine::UILabel* message = Message.Get();
    if (input && message) {
        if (engine::UILabel* typed = input->Label.Get(); typed && typed->FontSize() != message->FontSize()) {
            typed->SetFontSize(message->FontSize());
        }
    }
    // The collider follows the text both ways, so clearing the field blocks OK again. Without an
    // input field the text counts as empty and OK stays blocked.
    if (BlockOkButtonIfEmpty) {
        if (engine::SceneObject* ok = OkButton.Get()) {
            if (auto* collider = ok->GetComponent<engine::BoxCollider>())
                collider->SetEnabled(!InputText().empty());
        }
    }
}

const engine::FieldTable& InputPopUp::Fields() const {
    static const auto table = engine::FieldTable::Of<InputPopUp>(&InputPopUpBase::Fields())
                                  .Add("Background", &InputPopUp::Background)
                                  .Add("Input", &InputPopUp::Input)
                                  .Add("Message", &InputPopUp::Message);
    return table;
}

}  // namespace QuillfernLib::Popup
