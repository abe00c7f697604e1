#pragma once
// The input pop-up on the widget toolkit: a message above a one-line text field whose text follows
// the message's font size; its background fades to full opacity (not scaled).

#include <any>
#include <string>

#include "QuillfernLib/Popup/InputPopUpBase.h"

namespace engine {
class UIInput;
class UILabel;
class UIWidget;
}  // namespace engine

namespace QuillfernLib::Popup {

class InputPopUp : public InputPopUpBase {
  public:
    engine::Handle<engine::UIWidget> Background;
    engine::Handle<engine::UIInput> Input;
    engine::Handle<engine::UILabel> Message;

    std::string InputText() const override;
    void SetPlaceholder(const std::string& text) override;
    void OnTick(const std::any& value) override;

    const engine::FieldTable& Fields() const override;

  protected:
    void Update() override;
};

}  // namespace QuillfernLib::Popup
