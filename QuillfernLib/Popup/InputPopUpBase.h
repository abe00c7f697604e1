#pragma once
// A text pop-up with a one-line text field; OK may stay dead while the field is empty.

#include <string>

#include "QuillfernLib/Popup/TextPopUpBase.h"

namespace QuillfernLib::Popup {

class InputPopUpBase : public TextPopUpBase {
  public:
    // Set in the template: OK reacts only while something has been typed.
    bool BlockOkButtonIfEmpty = false;

    virtual std::string InputText() const = 0;
    virtual void SetPlaceholder(const std::string& text) = 0;

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;
};

}  // namespace QuillfernLib::Popup
