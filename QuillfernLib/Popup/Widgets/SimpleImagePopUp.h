#pragma once
// The simple image pop-up on the widget toolkit: its box (PopUpWidget) drops in while the dim
// background's colour keeps its tint and fades its alpha.

#include <any>

#include "QuillfernLib/Popup/SimpleImagePopUpBase.h"

namespace engine {
class UIWidget;
}

namespace QuillfernLib::Popup {

class SimpleImagePopUp : public SimpleImagePopUpBase {
  public:
    engine::Handle<engine::UIWidget> Background;
    // Part of the template's look; the code leaves them alone.
    engine::Handle<engine::UIWidget> ColoredBackground;
    engine::Handle<engine::UIWidget> Foreground;
    engine::Handle<engine::UIWidget> PopUpWidget;

    engine::Transform* ObjectForOpenCloseAnimation() const override;
    void OnTick(const std::any& value) override;
    void DisableTouches() override;

    const engine::FieldTable& Fields() const override;
};

}  // namespace QuillfernLib::Popup
