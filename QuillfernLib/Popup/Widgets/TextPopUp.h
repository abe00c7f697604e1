#pragma once
// The text pop-up on the widget toolkit: a dim full-screen background, a box sized as a part of the
// screen, a header panel drawn above the pop-up's own panel, five labels whose font sizes follow the
// screen height, and the button layouts for one, two or three buttons.
//
// Font sizes: unit = k x screen height / 20 with k = 0.055 on a landscape screen and 0.04 on a
// portrait one; each label gets unit x its size value, truncated. They are computed at creation and
// whenever the message, Cancel, Later or OK size is set (setting the title size only stores it).

#include <any>
#include <string>

#include "QuillfernLib/Popup/TextPopUpBase.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/render/Font.h"

namespace engine {
class UILabel;
class UIPanel;
class UIWidget;
}  // namespace engine

namespace QuillfernLib::Popup {

enum class TextPopupType { FullScreenPopup = 0, CenteredPopup = 1 };

class TextPopUp : public TextPopUpBase {
  public:
    // --- set in the template
    engine::Handle<engine::UIWidget> Background;
    engine::Handle<engine::UILabel> CancelButtonLable;
    engine::Handle<engine::UILabel> LaterButtonLabel;
    engine::Handle<engine::UILabel> OkButtonLable;
    engine::Handle<engine::UILabel> Title;
    engine::Handle<engine::UILabel> Message;
    // The box; carries a stretch component that takes PopupRelativeSize every frame.
    engine::Handle<engine::UIWidget> PopUpWidget;
    // Drawn one depth above the pop-up's own panel.
    engine::Handle<engine::UIPanel> HeaderPanel;
    // The box's size as a fraction of the screen.
    engine::Vector2 PopupRelativeSize{0.75f, 0.65f};

    // --- properties
    void SetCrossCancelVisible(bool visible);
    float TitleFontSize() const { return _titleFontSize; }
    void SetTitleFontSize(float size) { _titleFontSize = size; }
    float MessageFontSize() const { return _messageFontSize; }
    void SetMessageFontSize(float size);
    float CancelFontSize() const { return _cancelFontSize; }
    void SetCancelFontSize(float size);
    float LaterFontSize() const { return _laterFontSize; }
    void SetLaterFontSize(float size);
    float OkFontSize() const { return _okFontSize; }
    void SetOkFontSize(float size);
    TextPopupType SizeType() const { return _sizeType; }
    // Full screen: 0.94 x 0.94 and a left-aligned message; centred: 0.75 x 0.65 and a centred
    // message. Throws std::out_of_range for other values (after storing the value).
    void SetSizeType(TextPopupType type);
    engine::TextAlignment MessageAlignment() const { return _messageAlignment; }
    // Places the label by its pivot and its anchor; throws std::out_of_range for other values.
    void SetMessageAlignment(engine::TextAlignment alignment);
    engine::TextAlignment TitleAlignment() const { return _titleAlignment; }
    void SetTitleAlignment(engine::TextAlignment alignment);
    bool MessageColorBlack() const { return _messageColorBlack; }
    void SetMessageColorBlack(bool black);
    // The pop-up's panel takes the depth and the header panel the depth + 1.
    void SetDepth(int depth) override;

    void OnTick(const std::any& value) override;
    void SetButtonsCount(int count, bool okButtonLeft) override;
    void SetTitle(const std::string& text) override;
    void SetMessage(const std::string& text) override;
    void SetOkButtonLable(const std::string& text) override;
    void SetCancelButtonLable(const std::string& text) override;
    void DisableTouches() override;

    // The screen's font unit: k x screen height / 20 (k = 0.055 landscape, 0.04 portrait).
    static float FontUnit();

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;
    void Update() override;
    // A text pop-up that is switched off is gone for good: it destroys its own object.
    void OnDisable() override;

  private:
    void ApplyFontSizes();
    void ApplyStretch();
    void PlaceLabel(engine::UILabel* label, engine::TextAlignment alignment);

    float _titleFontSize = 20.0f;
    float _messageFontSize = 19.0f;
    float _cancelFontSize = 18.0f;
    float _laterFontSize = 20.0f;
    float _okFontSize = 20.0f;
    TextPopupType _sizeType = TextPopupType::CenteredPopup;
    engine::TextAlignment _messageAlignment = engine::TextAlignment::Center;
    engine::TextAlignment _titleAlignment = engine::TextAlignment::Center;
    bool _messageColorBlack = true;
    engine::Subscription _revealSubscription;
};

}  // namespace QuillfernLib::Popup
