#pragma once
// A pop-up with a title, a message and up to three buttons (OK, Cancel, Later) plus a small cross in
// the corner. The box (PopUpLayout) is what drops in and falls out.
//
// Callers fill it in the frame it was created: texts, SetButtonsCount, and Click handlers on button
// components that they add to the button objects through the entry point.

#include <any>
#include <string>

#include "QuillfernLib/Popup/PopUpBase.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
}

namespace QuillfernLib::Popup {

class TextPopUpBase : public PopUpBase {
  public:
    // --- set in the template
    engine::Handle<engine::SceneObject> CancelButton;
    engine::Handle<engine::SceneObject> LaterButton;
    engine::Handle<engine::SceneObject> OkButton;
    engine::Handle<engine::SceneObject> CrossCancel;
    engine::Handle<engine::SceneObject> PopUpLayout;

    engine::Transform* ObjectForOpenCloseAnimation() const override;

    virtual int Depth() const { return _depth; }
    virtual void SetDepth(int depth) { _depth = depth; }
    // The background progress of the open and close animations (a boxed float).
    virtual void OnTick(const std::any& value) = 0;
    // One, two or three buttons; okButtonLeft chooses the side of OK. Other counts change nothing.
    virtual void SetButtonsCount(int /*count*/, bool /*okButtonLeft*/) {}
    virtual void SetTitle(const std::string& /*text*/) {}
    virtual void SetMessage(const std::string& /*text*/) {}
    virtual void SetOkButtonLable(const std::string& /*text*/) {}
    virtual void SetCancelButtonLable(const std::string& /*text*/) {}

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;

    int _depth = 0;
};

}  // namespace QuillfernLib::Popup
