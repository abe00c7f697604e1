/*
 * Sizes, places and fills the parts of a text pop-up found through template handles, skipping
 * those that are unset. Awake applies the stored font sizes and box size, then either leaves the
 * opening to the animation or hides the panels until a short timer fires. Later setters store
 * their value and push it to the widgets at once, except that a new box size reaches the stretch
 * component through Update. SetSizeType also resets the message alignment, so the order of those
 * two calls matters.
 */
#include "QuillfernLib/Popup/Widgets/TextPopUp.h"

#include <stdexcept>

#include "QuillfernLib/Popup/PopUpButtons.h"
#include "QuillfernLib/Timer/DispatcherTimer.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIStretch.h"
#include "engine/ui/UIWidget.h"

namespace QuillfernLib::Popup {

namespace {

// How long the panels stay transparent when the pop-up opens without animation.
constexpr int kRevealDelayMs = 50;

// The cast drops the fraction: on a 1920 x 1080 screen the unit is 2.97, so size 20 gives 59.4 and
// the label gets 59.
void SetFontSize(engine::UILabel* label, float unit, float size) {
    if (label) label->SetFontSize(static_cast<int>(unit * size));
}

// The stretch of the button's child text label.
void SetLabelStretch(engine::SceneObject* button, engine::Vector2 relativeSize) {
    if (!button) return;
    auto* label = button->GetComponentInChildren<engine::UILabel>(true);
    if (!label) return;
    if (auto* stretch = label->GetComponent<engine::UIStretch>()) stretch->RelativeSize = relativeSize;
}

engine::UIAnchor* AnchorOf(engine::SceneObject* button) {
    return button ? button->GetComponent<engine::UIAnchor>() : nullptr;
}

void SetAnchorOffset(engine::SceneObject* button, engine::Vector2 offset) {
    if (auto* anchor = AnchorOf(button)) anchor->RelativeOffset = offset;
}

void SetActive(engine::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

float TextPopUp::FontUnit() {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // The comparison is strict, so a square screen uses the portrait factor. A 1080 x 1920 screen
    // gives 0.04 x 1920 / 20 = 3.84.
    const float k = width > height ? 0.055f : 0.04f;
    return k * height / 20.0f;
}

void TextPopUp::Awake() {
    ApplyFontSizes();
    ApplyStretch();
    // The cross starts hidden whatever the template says; code that wants it must show it after
    // Awake.
    SetCrossCancelVisible(false);
    if (!AnimateOpenClose) {
        // Without the drop-in the pop-up appears once its layout has settled.
        auto* ownPanel = GetComponent<engine::UIPanel>();
        // The header is a panel of its own, so it gets its own alpha here and again in the timer
        // callback.
        if (auto* header = HeaderPanel.Get()) header->SetAlpha(0.0f);
        if (ownPanel) ownPanel->SetAlpha(0.0f);
        auto& timer = GetSceneObject().AddComponent<Timer::DispatcherTimer>();
        timer.Interval = std::chrono::milliseconds(kRevealDelayMs);
        // The callback looks the panel up through a handle when the timer fires, rather than
        // keeping the raw pointer taken now.
        engine::Handle<engine::UIPanel> own(ownPanel);
        _revealSubscription = timer.Tick.Subscribe([this, own](Timer::DispatcherTimer& t) {
            if (auto* header = HeaderPanel.Get()) header->SetAlpha(1.0f);
            if (auto* p = own.Get()) p->SetAlpha(1.0f);
            // The reveal happens once, so the timer is stopped and its component removed from the
            // pop-up's object.
            t.Stop();
            engine::Destroy(&t);
        });
        timer.Begin();
    }
    // The base class wakes last, when the sizes are applied and, without animation, the panels are
    // already transparent.
    TextPopUpBase::Awake();
}

void TextPopUp::Update() {
    // Repeated each frame so that a change to the public PopupRelativeSize takes effect without a
    // further call.
    ApplyStretch();
    engine::SceneObject* cross = CrossCancel.Get();
    if (cross && cross->ActiveInHierarchy()) {
        auto* collider = cross->GetComponent<engine::BoxCollider>();
        auto* widget = cross->GetComponent<engine::UIWidget>();
        if (collider && widget) {
            // The touch area is larger than the drawn cross, which makes it easier to hit: a 40 x
            // 40 widget gets a 64 x 60 collider. It is recomputed each frame because the widget's
            // size may change.
            collider->SetSize({static_cast<float>(widget->Width()) * 1.6f,
                               static_cast<float>(widget->Height()) * 1.5f, 0.0f});
        }
    }
}

void TextPopUp::OnDisable() {
    engine::Destroy(&GetSceneObject());
}

void TextPopUp::ApplyStretch() {
    engine::UIWidget* box = PopUpWidget.Get();
    if (!box) return;
    if (auto* stretch = box->GetComponent<engine::UIStretch>()) stretch->RelativeSize = PopupRelativeSize;
}

// Recomputes all five labels from the current screen size, not only the one whose size changed. A
// title size stored by SetTitleFontSize therefore reaches its label the next time one of the other
// size setters runs.
void TextPopUp::ApplyFontSizes() {
    const float unit = FontUnit();
    SetFontSize(Title.Get(), unit, _titleFontSize);
    SetFontSize(Message.Get(), unit, _messageFontSize);
    SetFontSize(CancelButtonLable.Get(), unit, _cancelFontSize);
    SetFontSize(LaterButtonLabel.Get(), unit, _laterFontSize);
    SetFontSize(OkButtonLable.Get(), unit, _okFontSize);
}

void TextPopUp::SetCrossCancelVisible(bool visible) {
    SetActive(CrossCancel.Get(), visible);
}

void TextPopUp::SetMessageFontSize(float size) {
    _messageFontSize = size;
    ApplyFontSizes();
}

void TextPopUp::SetCancelFontSize(float size) {
    _cancelFontSize = size;
    ApplyFontSizes();
}

void TextPopUp::SetLaterFontSize(float size) {
    _laterFontSize = size;
    ApplyFontSizes();
}

void TextPopUp::SetOkFontSize(float size) {
    _okFontSize = size;
    ApplyFontSizes();
}

// Overwrites the message alignment as well as the box size. To combine a full-screen box with a
// centred message, call SetMessageAlignment after this method, not before.
void TextPopUp::SetSizeType(TextPopupType type) {
    _sizeType = type;
    switch (type) {
        case TextPopupType::FullScreenPopup:
            PopupRelativeSize = {0.94f, 0.94f};
            SetMessageAlignment(engine::TextAlignment::Left);
            return;
        case TextPopupType::CenteredPopup:
            PopupRelativeSize = {0.75f, 0.65f};
            SetMessageAlignment(engine::TextAlignment::Center);
            return;
    }
    // Reached only by a value outside the enum, since both cases return. The box size and
    // alignment are then unchanged.
    throw std::out_of_range("SizeType");
}

// Translates one alignment into a pivot, a text alignment and an anchor side that agree with each
// other. If one of them differed, the label would hang from one edge while its text or anchor
// followed another.
void TextPopUp::PlaceLabel(engine::UILabel* label, engine::TextAlignment alignment) {
    engine::UIWidget::Pivot pivot;
    engine::UIAnchor::Side side;
    switch (alignment) {
        case engine::TextAlignment::Right:
            pivot = engine::UIWidget::Pivot::Right;
            side = engine::UIAnchor::Side::Right;
            break;
        case engine::TextAlignment::Center:
            pivot = engine::UIWidget::Pivot::Center;
            side = engine::UIAnchor::Side::Center;
            break;
        case engine::TextAlignment::Left:
            pivot = engine::UIWidget::Pivot::Left;
            side = engine::UIAnchor::Side::Left;
            break;
        default:
            // The value is checked before the label, so a bad alignment throws even when the label
            // is unset.
            throw std::out_of_range("alignment");
    }
    if (!label) return;
    label->SetPivot(pivot);
    // Text inside the label follows its pivot, as the toolkit's automatic alignment does.
    label->SetAlignment(alignment);
    if (auto* anchor = label->GetComponent<engine::UIAnchor>()) {
        anchor->AnchorSide = side;
        // Left and right change only x, moving the label inwards by 0.1 from its side and keeping
        // the current y; centre clears both. No default is needed, as the first switch has already
        // thrown for other values.
        switch (alignment) {
            case engine::TextAlignment::Right:
                anchor->RelativeOffset.x = -0.1f;
                break;
            case engine::TextAlignment::Center:
                anchor->RelativeOffset = {0.0f, 0.0f};
                break;
            case engine::TextAlignment::Left:
                anchor->RelativeOffset.x = 0.1f;
                break;
        }
    }
}

void TextPopUp::SetMessageAlignment(engine::TextAlignment alignment) {
    // Stored before it is applied, so the getter reports the new value even if the label is unset
    // or PlaceLabel throws.
    _messageAlignment = alignment;
    PlaceLabel(Message.Get(), alignment);
}

void TextPopUp::SetTitleAlignment(engine::TextAlignment alignment) {
    _titleAlignment = alignment;
    if (auto* title = Title.Get()) title->SetPivot(engine::UIWidget::Pivot::Left);
    PlaceLabel(Title.Get(), alignment);
}

void TextPopUp::SetMessageColorBlack(bool black) {
    _messageColorBlack = black;
    if (auto* message = Message.Get()) {
        // Both colours are fully opaque, so any transparency the label's colour had is lost.
        message->SetColor(black ? engine::Color{0.0f, 0.0f, 0.0f, 1.0f}
                                : engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    }
}

void TextPopUp::SetDepth(int depth) {
    TextPopUpBase::SetDepth(depth);
    if (auto* ownPanel = GetComponent<engine::UIPanel>()) ownPanel->SetDepth(depth);
    // A pop-up takes up two neighbouring depths: with depth 10 its own panel is at 10 and the
    // header at 11. Another pop-up placed at 11 would share the header's depth.
    if (auto* header = HeaderPanel.Get()) header->SetDepth(depth + 1);
}

void TextPopUp::OnTick(const std::any& value) {
    const float* progress = std::any_cast<float>(&value);
    if (!progress) return;
    // Progress 1 stops at the alpha limit, not at full opacity, so the screen behind stays visible
    // when the limit is below 1.
    if (auto* background = Background.Get()) background->SetAlpha(MaxAlphaForGrayBackground * *progress);
}

// Lays out one to three buttons by switching them on or off and setting the relative sizes and
// offsets of their labels and anchors. Other counts leave the current layout as it is.
void TextPopUp::SetButtonsCount(int count, bool okButtonLeft) {
    engine::SceneObject* ok = OkButton.Get();
    engine::SceneObject* cancel = CancelButton.Get();
    engine::SceneObject* later = LaterButton.Get();
    // Mirrors OK and Cancel about the centre: with three buttons, true puts OK at x 0.32 and
    // Cancel at -0.32, and false swaps the signs.
    const float side = okButtonLeft ? 1.0f : -1.0f;
    switch (count) {
        case 3:
            SetActive(later, true);
            // Three buttons share the row, so their labels are narrower than the 0.34 used for
            // two, and OK's is slightly larger than the others.
            SetLabelStretch(ok, {0.24f, 0.18f});
            SetLabelStretch(cancel, {0.225f, 0.17f});
            SetLabelStretch(later, {0.225f, 0.17f});
            SetAnchorOffset(ok, {0.32f * side, -0.3f});
            SetAnchorOffset(cancel, {-0.32f * side, -0.3f});
            SetAnchorOffset(later, {0.0f, -0.3f});
            break;
        case 2:
            SetLabelStretch(ok, {0.34f, 0.17f});
            SetLabelStretch(cancel, {0.34f, 0.17f});
            SetAnchorOffset(ok, {0.24f * side, -0.3f});
            SetAnchorOffset(cancel, {-0.24f * side, -0.3f});
            SetActive(later, false);
            break;
        case 1:
            SetActive(later, false);
            SetActive(cancel, false);
            // Only x is centred; y keeps the value from the template or from an earlier layout.
            if (auto* anchor = AnchorOf(ok)) anchor->RelativeOffset.x = 0.0f;
            break;
        default:
            break;
    }
}

void TextPopUp::SetTitle(const std::string& text) {
    if (auto* label = Title.Get()) label->SetText(text);
}

void TextPopUp::SetMessage(const std::string& text) {
    if (auto* label = Message.Get()) label->SetText(text);
}

void TextPopUp::SetOkButtonLable(const std::string& text) {
    if (auto* label = OkButtonLable.Get()) label->SetText(text);
}

void TextPopUp::SetCancelButtonLable(const std::string& text) {
    if (auto* label = CancelButtonLable.Get()) label->SetText(text);
}

void TextPopUp::DisableTouches() {
    // The list holds pointers, so the handles are not copied; all four must have the same type for
    // the list to compile.
    for (const auto* button : {&OkButton, &LaterButton, &CancelButton, &CrossCancel}) {
        DisableButtonCollider(button->Get());
    }
}

const engine::FieldTable& TextPopUp::Fields() const {
    // The names are looked up as text, so renaming a member here without its string, or the
    // reverse, leaves the two out of step. The table is built once and shared by all instances.
    static const auto table = engine::FieldTable::Of<TextPopUp>(&TextPopUpBase::Fields())
                                  .Add("Background", &TextPopUp::Background)
                                  .Add("Title", &TextPopUp::Title)
                                  .Add("Message", &TextPopUp::Message)
                                  .Add("OkButtonLable", &TextPopUp::OkButtonLable)
                                  .Add("CancelButtonLable", &TextPopUp::CancelButtonLable)
                                  .Add("LaterButtonLabel", &TextPopUp::LaterButtonLabel)
                                  .Add("PopUpWidget", &TextPopUp::PopUpWidget)
                                  .Add("HeaderPanel", &TextPopUp::HeaderPanel)
                                  .Add("PopupRelativeSize", &TextPopUp::PopupRelativeSize)
                                  .Add("_titleFontSize", &TextPopUp::_titleFontSize)
                                  .Add("_messageFontSize", &TextPopUp::_messageFontSize)
                                  .Add("_cancelFontSize", &TextPopUp::_cancelFontSize)
                                  .Add("_laterFontSize", &TextPopUp::_laterFontSize)
                                  .Add("_okFontSize", &TextPopUp::_okFontSize)
                                  .Add("_sizeType", &TextPopUp::_sizeType)
                                  .Add("_messageAlignment", &TextPopUp::_messageAlignment)
                                  .Add("_titleAlignment", &TextPopUp::_titleAlignment)
                                  .Add("_messageColorBlack", &TextPopUp::_messageColorBlack);
    return table;
}

}  // namespace QuillfernLib::Popup
