#pragma once
// The question before the collection is reset. The whole pop-up (its panel, RootLayou) fades with
// the open and close animations while the message box (MessageLayout) drops in and falls out.

#include "QuillfernLib/Popup/PopUpBase.h"
#include "engine/core/Handle.h"

namespace engine {
class UILabel;
class UIPanel;
}  // namespace engine
namespace QuillfernLib::Pages {
class UIButtonSimpleBase;
}

namespace game {

class ResetAllPopup : public QuillfernLib::Popup::PopUpBase {
  public:
    engine::Handle<engine::UILabel> Label;
    engine::Handle<QuillfernLib::Pages::UIButtonSimpleBase> YesButton;
    engine::Handle<engine::SceneObject> MessageLayout;
    engine::Handle<engine::UIPanel> RootLayou;

    engine::Transform* ObjectForOpenCloseAnimation() const override;
    // Every button of the message box goes dead while it falls out.
    void DisableTouches() override;

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;
};

}  // namespace game
