#pragma once
// A pop-up that shows one picture, fitted to the screen with a margin, with up to three buttons
// along its bottom (Yes, Cancel, Later by priority) and an optional close button.

#include <any>
#include <memory>

#include "QuillfernLib/Popup/PopUpBase.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
class Texture;
}  // namespace engine

namespace QuillfernLib::Popup {

class ImagePopUpBase : public PopUpBase {
  public:
    // Button height as a percentage of the picture's height.
    int ButtonsHeightInPercents = 20;
    engine::Handle<engine::SceneObject> CancelButton;
    engine::Handle<engine::SceneObject> LaterButton;
    engine::Handle<engine::SceneObject> YesButton;
    engine::Handle<engine::SceneObject> CloseButton;
    bool ShowCloseButton = false;
    // Margin around the picture as a percentage of the screen width.
    int MarginPercent = 5;

    engine::Transform* ObjectForOpenCloseAnimation() const override;
    void DisableTouches() override;

    virtual void OnTick(const std::any& value) = 0;
    void Init(const std::shared_ptr<engine::Texture>& texture) { Init(texture, 3); }
    virtual void Init(const std::shared_ptr<engine::Texture>& /*texture*/, int /*buttonCount*/) {}

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;
};

}  // namespace QuillfernLib::Popup
