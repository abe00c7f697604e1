#pragma once
// The image pop-up on the widget toolkit: the picture (Message, a texture widget) fitted into the
// screen less a margin, the buttons laid along its bottom edge in priority order Yes, Cancel, Later.
// Without a panel on its own object it logs an error and stays without animation or fade.

#include <any>
#include <memory>
#include <vector>

#include "QuillfernLib/Popup/ImagePopUpBase.h"

namespace engine {
class UIPanel;
class UITexture;
class UIWidget;
}  // namespace engine

namespace QuillfernLib::Popup {

class ImagePopUp : public ImagePopUpBase {
  public:
    engine::Handle<engine::UIWidget> Background;
    // Shows the picture; this is what drops in and falls out.
    engine::Handle<engine::UITexture> Message;

    engine::Transform* ObjectForOpenCloseAnimation() const override;
    void OnTick(const std::any& value) override;
    using ImagePopUpBase::Init;
    // Puts the pop-up above every panel, shows the picture and lays out the buttons.
    void Init(const std::shared_ptr<engine::Texture>& texture, int buttonCount) override;
    virtual void SetButtonsCount(int count);
    virtual void SetTexture(const std::shared_ptr<engine::Texture>& texture);

    const std::vector<engine::Handle<engine::SceneObject>>& ButtonsOrderedByPriority() const {
        return _buttonsOrderedByPriority;
    }

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Handle<engine::UIPanel> _panel;
    std::vector<engine::Handle<engine::SceneObject>> _buttonsOrderedByPriority;
};

}  // namespace QuillfernLib::Popup
