#pragma once
// A pop-up built from its own template (a picture with a hold-to-unlock Yes button and plain Later,
// Cancel and cross buttons), such as the rate-this-app question.

#include <any>

#include "QuillfernLib/Popup/PopUpBase.h"
#include "engine/core/Handle.h"

namespace QuillfernLib::Pages {
class UIButtonSimpleBase;
}
namespace QuillfernLib::ChildLock {
class UIButtonLockableBase;
}

namespace QuillfernLib::Popup {

class SimpleImagePopUpBase : public PopUpBase {
  public:
    engine::Handle<ChildLock::UIButtonLockableBase> YesButton;
    engine::Handle<Pages::UIButtonSimpleBase> LaterButton;
    engine::Handle<Pages::UIButtonSimpleBase> CancelButton;
    engine::Handle<Pages::UIButtonSimpleBase> CancelCrossButton;

    engine::Transform* ObjectForOpenCloseAnimation() const override;
    virtual void OnTick(const std::any& value) = 0;

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;
};

}  // namespace QuillfernLib::Popup
