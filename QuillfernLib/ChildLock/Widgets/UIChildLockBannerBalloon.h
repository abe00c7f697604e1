#pragma once
// The child-lock balloon drawn with the widget toolkit: a panel on the balloon's object (faded as a
// whole), a Background picture, and a Text group holding the digit (Seconds: sprites "1", "2", "3")
// and the word for seconds (Suffix: "singular_suffix" for 1, else "plural_suffix").
//
// The artwork is drawn for the left-top placement: the balloon hangs below a button in the upper
// half of the screen and stands above one in the lower half, mirrored towards the screen's centre
// line; the text is turned back so that it always reads normally.

#include <functional>

#include "QuillfernLib/ChildLock/UIChildLockBannerBalloonBase.h"

namespace engine {
class UIPanel;
class UISprite;
class UIWidget;
}  // namespace engine

namespace QuillfernLib::ChildLock {

class UIChildLockBannerBalloon : public UIChildLockBannerBalloonBase {
  public:
    engine::Handle<engine::UISprite> Seconds;
    engine::Handle<engine::UISprite> Suffix;

    void Init() override;
    void DrawBanner(UIButtonLockableBase& button) override;
    void SetSeconds(std::uint32_t seconds) override;
    void SetSuffix(std::uint32_t seconds) override;
    void MakeRightBottom() override;
    void MakeLeftBottom() override;
    void MakeLeftTop() override;
    void MakeRightTop() override;
    void CreateHideAnimation() override;

    engine::UIPanel* Panel() const { return _panel.Get(); }

    const engine::FieldTable& Fields() const override;

  private:
    void SetRotations(const engine::Vector3& balloon, const engine::Vector3& background,
                      const engine::Vector3& text);

    engine::Handle<engine::UIPanel> _panel;
    // The world y the balloon's tail starts from: the button's bottom edge for the top placements,
    // its top edge for the bottom ones.
    std::function<float(const engine::UIWidget&)> _getYPosition;
};

}  // namespace QuillfernLib::ChildLock
