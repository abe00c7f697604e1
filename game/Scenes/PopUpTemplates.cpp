/*
 * Builds the prefabs of four pop-ups: a text message, a picture with buttons, a text input and the
 * question before the collection is reset. Each template puts a panel at kPopUpDepth and the
 * pop-up's component on the root, then creates the child objects and stores handles to them in the
 * component's fields. The helpers at the top supply the shared parts: the background, the box,
 * labels, plates and anchors. BuildPopUpTemplates sets the first three templates on the
 * application, while the reset template is returned to whoever asks for it.
 */
#include "game/Scenes/PopUpTemplates.h"

#include <string>

#include "QuillfernLib/Pages/Buttons/Widgets/UIButtonSimple.h"
#include "QuillfernLib/Pages/Widgets/UIButtonGoBack.h"
#include "QuillfernLib/Popup/Widgets/ImagePopUp.h"
#include "QuillfernLib/Popup/Widgets/InputPopUp.h"
#include "QuillfernLib/Popup/Widgets/TextPopUp.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIStretch.h"
#include "engine/ui/UITexture.h"
#include "game/Pages/Rewards/ResetAllPopup.h"
#include "game/Scenes/SceneKit.h"
#include "game/Scripts/Application.h"

namespace game::Scenes {

namespace {

using QuillfernLib::Popup::ImagePopUp;
using QuillfernLib::Popup::InputPopUp;
using QuillfernLib::Popup::TextPopUp;

const char* const kNavigation = "Art/Common/Navigation";
const engine::Color kInk{0.25f, 0.16f, 0.10f, 1.0f};
// Far larger than any screen: the background's collider catches every touch that misses the box.
constexpr float kBlockerSize = 20000.0f;

// One small white texture, created at the first call and then shared by the backgrounds and the
// input field. Being white, it shows whatever colour the widget sets.
std::shared_ptr<engine::Texture2D> WhitePixel() {
    static const auto texture = engine::Texture2D::Create(2, 2, engine::Color32{255, 255, 255, 255});
    return texture;
}

// The dim full-screen background, starting transparent; its collider blocks the page behind.
engine::UITexture& DimBackground(engine::SceneObject& root) {
    engine::SceneObject& object = AddObject(root, "Background");
    auto& dim = object.AddComponent<engine::UITexture>();
    dim.SetMainTexture(WhitePixel());
    // Black with zero alpha is only the starting value. The input and reset templates set their
    // own colour on the returned widget.
    dim.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    dim.SetDepth(0);
    auto& stretch = object.AddComponent<engine::UIStretch>();
    stretch.StretchStyle = engine::UIStretch::Style::Both;
    // The collider has its own fixed size, so it does not depend on how far the picture has been
    // stretched.
    object.AddComponent<engine::BoxCollider>().SetSize({kBlockerSize, kBlockerSize, 0.0f});
    return dim;
}

// Ties an object to a side or the centre of a container. The offset is a fraction of the
// container's size, not a distance in units: {0.24, -0.3} from the centre of a 1000 x 600 box is
// 240 to the right and 180 down. Positions therefore keep their proportions when the box changes
// with the screen.
engine::UIAnchor& AnchorTo(engine::SceneObject& object, engine::UIRect& container,
                           engine::UIAnchor::Side side, engine::Vector2 offset) {
    auto& anchor = object.AddComponent<engine::UIAnchor>();
    anchor.Container = engine::Handle<engine::UIRect>(&container);
    anchor.AnchorSide = side;
    anchor.RelativeOffset = offset;
    return anchor;
}

// A text label sized by the box (ShrinkContent keeps long texts inside it).
engine::UILabel& BoxLabel(engine::SceneObject& parent, const char* name, const std::string& text,
                          engine::UIRect& box, engine::Vector2 relativeSize, int depth) {
    // The font size of 40 is the upper limit, because ShrinkContent makes the text smaller when it
    // does not fit the area set by relativeSize.
    engine::UILabel& label = AddLabel(parent, name, text, 40, {0, 0}, depth, kInk);
    label.SetOverflow(engine::UILabel::Overflow::ShrinkContent);
    auto& stretch = label.GetSceneObject().AddComponent<engine::UIStretch>();
    stretch.StretchStyle = engine::UIStretch::Style::Both;
    stretch.Container = engine::Handle<engine::UIRect>(&box);
    stretch.RelativeSize = relativeSize;
    return label;
}

// Button looks: the panel picture in a colour. (The "yes" and "no" pills carry their words drawn in,
// so they serve only where those are the words.)
const engine::Color kGreen{0.35f, 0.82f, 0.42f, 1.0f};
const engine::Color kRed{1.0f, 0.42f, 0.42f, 1.0f};
const engine::Color kBlue{0.45f, 0.65f, 1.0f, 1.0f};

// Tinting one neutral panel picture gives every button colour without a sprite for each. The words
// come from a separate label, so they can be anything.
engine::UISprite& Plate(engine::SceneObject& parent, const char* name, const engine::Color& tint,
                        engine::Vector2 size, int depth) {
    engine::UISprite& plate = AddSprite(parent, name, kNavigation, "popup", {0, 0}, depth, size);
    plate.SetColor(tint);
    return plate;
}

// A button anchored to the box, with its collider and a child text label sized by the box.
engine::SceneObject& BoxButton(engine::SceneObject& parent, const char* name, const engine::Color& tint,
                               const std::string& text, engine::UIRect& box, engine::Vector2 offset,
                               int depth, engine::UILabel** labelOut) {
    // The plate has a fixed size, and only its position follows the box. The label is a child of
    // the plate, one depth higher so that it is drawn over it.
    engine::UISprite& plate = Plate(parent, name, tint, {280, 120}, depth);
    engine::SceneObject& button = plate.GetSceneObject();
    AddCollider(button);
    AnchorTo(button, box, engine::UIAnchor::Side::Center, offset);
    engine::UILabel& label = AddLabel(button, "Label", text, 48, {0, 0}, depth + 1, {1, 1, 1, 1});
    label.SetOverflow(engine::UILabel::Overflow::ShrinkContent);
    auto& stretch = label.GetSceneObject().AddComponent<engine::UIStretch>();
    stretch.StretchStyle = engine::UIStretch::Style::Both;
    stretch.Container = engine::Handle<engine::UIRect>(&box);
    // These are fractions of the whole box, not of the plate. On a box of 1152 x 600 the label
    // gets about 138 x 54, which fits inside the 280 x 120 plate. Anyone who changes the plate's
    // size or a box's proportions should check this again.
    stretch.RelativeSize = {0.12f, 0.09f};
    // Callers that want to change the words later pass a pointer to receive the label, and the
    // others pass null.
    if (labelOut) *labelOut = &label;
    return button;
}

// The box of a text pop-up: the panel picture stretched to a part of the screen.
engine::UISprite& PopUpBox(engine::SceneObject& layout, engine::Vector2 relativeSize) {
    engine::UISprite& box = AddSprite(layout, "Box", kNavigation, "popup", {0, 0}, 1);
    auto& stretch = box.GetSceneObject().AddComponent<engine::UIStretch>();
    stretch.StretchStyle = engine::UIStretch::Style::Both;
    stretch.RelativeSize = relativeSize;
    return box;
}

// Text pop-up: a title, a message, three buttons in a row and a cross in the corner. All of them
// are placed relative to the box, so the box has to exist before them.
std::shared_ptr<engine::Prefab> TextPopUpTemplate() {
    return engine::Prefab::Make("PopUp", [](engine::SceneObject& root) {
        root.AddComponent<engine::UIPanel>().SetDepth(kPopUpDepth);
        auto& popUp = root.AddComponent<TextPopUp>();
        popUp.Background = engine::Handle<engine::UIWidget>(DimBackground(root));
        engine::SceneObject& layout = AddObject(root, "Layout");
        popUp.PopUpLayout = engine::Handle<engine::SceneObject>(layout);
        // The size is read from the component added above, so the box starts with the same
        // proportions that the pop-up itself holds.
        engine::UISprite& box = PopUpBox(layout, popUp.PopupRelativeSize);
        popUp.PopUpWidget = engine::Handle<engine::UIWidget>(box);

        engine::SceneObject& header = AddObject(layout, "Header");
        // The header gets a panel of its own, one depth above the root's. The title is therefore
        // drawn over the box although its widget depth is 0, because widget depths only order
        // widgets within one panel.
        auto& headerPanel = header.AddComponent<engine::UIPanel>();
        headerPanel.SetDepth(kPopUpDepth + 1);
        popUp.HeaderPanel = engine::Handle<engine::UIPanel>(headerPanel);
        engine::UILabel& title = BoxLabel(header, "Title", "", box, {0.8f, 0.14f}, 0);
        AnchorTo(title.GetSceneObject(), box, engine::UIAnchor::Side::Center, {0.0f, 0.34f});
        popUp.Title = engine::Handle<engine::UILabel>(title);

        engine::UILabel& message = BoxLabel(layout, "Message", "", box, {0.8f, 0.4f}, 2);
        AnchorTo(message.GetSceneObject(), box, engine::UIAnchor::Side::Center, {0.0f, 0.05f});
        popUp.Message = engine::Handle<engine::UILabel>(message);

        // One variable serves all three buttons. Each BoxButton call overwrites it, so the label
        // must be stored in its field before the next button is built.
        engine::UILabel* label = nullptr;
        popUp.OkButton = engine::Handle<engine::SceneObject>(
            BoxButton(layout, "OkButton", kGreen, "OK", box, {0.24f, -0.3f}, 3, &label));
        popUp.OkButtonLable = engine::Handle<engine::UILabel>(label);
        popUp.CancelButton = engine::Handle<engine::SceneObject>(
            BoxButton(layout, "CancelButton", kRed, "Cancel", box, {-0.24f, -0.3f}, 3, &label));
        popUp.CancelButtonLable = engine::Handle<engine::UILabel>(label);
        popUp.LaterButton = engine::Handle<engine::SceneObject>(
            BoxButton(layout, "LaterButton", kBlue, "Later", box, {0.0f, -0.3f}, 3, &label));
        popUp.LaterButtonLabel = engine::Handle<engine::UILabel>(label);

        // Depth 5 puts the cross above the buttons (3) and their labels (4), and its own label
        // goes to 6. The negative offset moves it inwards from the box's top right corner.
        engine::UISprite& cross = Plate(layout, "CrossCancel", kRed, {80, 70}, 5);
        AddCollider(cross.GetSceneObject());
        AnchorTo(cross.GetSceneObject(), box, engine::UIAnchor::Side::TopRight, {-0.04f, -0.06f});
        AddLabel(cross.GetSceneObject(), "Label", "X", 40, {0, 0}, 6, {1, 1, 1, 1});
        popUp.CrossCancel = engine::Handle<engine::SceneObject>(cross.GetSceneObject());
    });
}

// Picture pop-up: the picture itself takes the place of the box. No texture or size is set here,
// and the buttons are anchored to the picture so that they keep to its edges whatever its size.
std::shared_ptr<engine::Prefab> ImagePopUpTemplate() {
    return engine::Prefab::Make("ImagePopUp", [](engine::SceneObject& root) {
        root.AddComponent<engine::UIPanel>().SetDepth(kPopUpDepth);
        auto& popUp = root.AddComponent<ImagePopUp>();
        popUp.Background = engine::Handle<engine::UIWidget>(DimBackground(root));
        engine::SceneObject& picture = AddObject(root, "Picture");
        auto& message = picture.AddComponent<engine::UITexture>();
        message.SetDepth(1);
        popUp.Message = engine::Handle<engine::UITexture>(message);

        // Along the picture's bottom: Yes on the left, Cancel on the right, Later between them.
        struct Slot {
            // What differs between the three buttons. Side and pivot are chosen as a pair: a plate
            // with a bottom left pivot, anchored to the bottom left, has its own corner on the
            // picture's corner and so extends 260 to the right and 120 up, inside the picture.
            const char* name;
            engine::Color tint;
            const char* text;
            engine::UIAnchor::Side side;
            engine::UIWidget::Pivot pivot;
        };
        const Slot slots[] = {
            {"YesButton", kGreen, "Yes", engine::UIAnchor::Side::BottomLeft,
             engine::UIWidget::Pivot::BottomLeft},
            {"CancelButton", kRed, "No", engine::UIAnchor::Side::BottomRight,
             engine::UIWidget::Pivot::BottomRight},
            {"LaterButton", kBlue, "Later", engine::UIAnchor::Side::Bottom, engine::UIWidget::Pivot::Bottom},
        };
        // Must stay in the same order as the slots above, since the loop pairs them by index.
        // Swapping two entries in one list alone would put a button into another button's field.
        engine::Handle<engine::SceneObject>* fields[] = {&popUp.YesButton, &popUp.CancelButton,
                                                         &popUp.LaterButton};
        for (std::size_t i = 0; i < std::size(slots); ++i) {
            engine::UISprite& plate = Plate(picture, slots[i].name, slots[i].tint, {260, 120}, 2);
            plate.SetPivot(slots[i].pivot);
            AddCollider(plate.GetSceneObject());
            AnchorTo(plate.GetSceneObject(), message, slots[i].side, {0.0f, 0.0f});
            // The label stays in the middle of the button whatever its pivot and width.
            engine::UILabel& label =
                AddLabel(plate.GetSceneObject(), "Label", slots[i].text, 44, {0, 0}, 3, {1, 1, 1, 1});
            auto& centre = label.GetSceneObject().AddComponent<engine::UIAnchor>();
            centre.Container = engine::Handle<engine::UIRect>(&plate);
            *fields[i] = engine::Handle<engine::SceneObject>(plate.GetSceneObject());
        }
        engine::UISprite& close = Plate(picture, "CloseButton", kRed, {80, 70}, 4);
        AddCollider(close.GetSceneObject());
        AnchorTo(close.GetSceneObject(), message, engine::UIAnchor::Side::TopRight, {0.0f, 0.0f});
        AddLabel(close.GetSceneObject(), "Label", "X", 40, {0, 0}, 5, {1, 1, 1, 1});
        popUp.CloseButton = engine::Handle<engine::SceneObject>(close.GetSceneObject());
    });
}

// Input pop-up: a message, a field to type in and two buttons. It has no title and no third
// button.
std::shared_ptr<engine::Prefab> InputPopUpTemplate() {
    return engine::Prefab::Make("InputPopUp", [](engine::SceneObject& root) {
        root.AddComponent<engine::UIPanel>().SetDepth(kPopUpDepth);
        auto& popUp = root.AddComponent<InputPopUp>();
        popUp.BlockOkButtonIfEmpty = true;
        // This kind fades its background to full opacity: a deep blue rather than black.
        engine::UITexture& background = DimBackground(root);
        background.SetColor({0.12f, 0.18f, 0.32f, 0.0f});
        popUp.Background = engine::Handle<engine::UIWidget>(background);
        engine::SceneObject& layout = AddObject(root, "Layout");
        popUp.PopUpLayout = engine::Handle<engine::SceneObject>(layout);
        // The proportions are fixed here, unlike those of the text pop-up, which come from its
        // component.
        engine::UISprite& box = PopUpBox(layout, {0.6f, 0.5f});

        engine::UILabel& message = BoxLabel(layout, "Message", "", box, {0.8f, 0.2f}, 2);
        AnchorTo(message.GetSceneObject(), box, engine::UIAnchor::Side::Center, {0.0f, 0.25f});
        popUp.Message = engine::Handle<engine::UILabel>(message);

        engine::SceneObject& fieldObject = AddObject(layout, "Input");
        auto& field = fieldObject.AddComponent<engine::UITexture>();
        // The field is a plain white rectangle with a collider to receive the touch. The UIInput
        // on the same object writes into the label below it.
        field.SetMainTexture(WhitePixel());
        field.SetDepth(2);
        field.SetDimensions(600, 90);
        AddCollider(fieldObject);
        AnchorTo(fieldObject, box, engine::UIAnchor::Side::Center, {0.0f, 0.0f});
        auto& input = fieldObject.AddComponent<engine::UIInput>();
        engine::UILabel& typed = AddLabel(fieldObject, "Text", "", 40, {0, 0}, 3, kInk);
        // Typed text is cut to the field instead of being shrunk, so the letters keep their size
        // while the player types.
        typed.SetOverflow(engine::UILabel::Overflow::ClampContent);
        // 40 narrower and 10 lower than the 600 x 90 field, so the text stays clear of its edges.
        typed.SetDimensions(560, 80);
        input.Label = engine::Handle<engine::UILabel>(typed);
        popUp.Input = engine::Handle<engine::UIInput>(input);

        // Null is passed for the label because the pop-up keeps no handle to the words on these
        // two buttons.
        popUp.OkButton = engine::Handle<engine::SceneObject>(
            BoxButton(layout, "OkButton", kGreen, "OK", box, {0.2f, -0.3f}, 3, nullptr));
        popUp.CancelButton = engine::Handle<engine::SceneObject>(
            BoxButton(layout, "CancelButton", kRed, "Cancel", box, {-0.2f, -0.3f}, 3, nullptr));
    });
}

}  // namespace

// Reset pop-up: fixed sizes and positions instead of fractions of the box, so its parts are not
// anchored to one another. Changing the box's size means placing the label and both buttons again
// by hand.
std::shared_ptr<engine::Prefab> ResetAllPopupTemplate() {
    return engine::Prefab::Make("ResetAllPopup", [](engine::SceneObject& root) {
        auto& rootPanel = root.AddComponent<engine::UIPanel>();
        rootPanel.SetDepth(kPopUpDepth);
        rootPanel.SetAlpha(0.0f);  // the open animation fades the whole pop-up in
        auto& popUp = root.AddComponent<ResetAllPopup>();
        popUp.RootLayou = engine::Handle<engine::UIPanel>(rootPanel);
        engine::UITexture& dim = DimBackground(root);
        // Half black from the start, unlike the other backgrounds. The root panel's alpha
        // multiplies that of everything in it, so the background stays invisible at first and
        // appears together with the box. This is also why the component needs no handle to it.
        dim.SetColor({0.0f, 0.0f, 0.0f, 0.5f});

        engine::SceneObject& layout = AddObject(root, "MessageLayout");
        popUp.MessageLayout = engine::Handle<engine::SceneObject>(layout);
        AddSprite(layout, "Box", kNavigation, "popup", {0, 0}, 1, {1000, 640});
        engine::UILabel& label = AddLabel(
            layout, "Label", "Put all the toys back and start the collection again?", 58, {0, 90}, 2, kInk);
        label.SetOverflow(engine::UILabel::Overflow::ShrinkContent);
        // The box is 1000 wide, so this leaves 180 for the margins. Longer wording shrinks to fit
        // 820 x 300 and does not run into the buttons below.
        label.SetDimensions(820, 300);
        popUp.Label = engine::Handle<engine::UILabel>(label);

        // The word is part of this sprite, so it gets no label, and neither does the "no" button.
        engine::UISprite& yes = AddSprite(layout, "YesButton", kNavigation, "yes", {-190, -190}, 3);
        AddCollider(yes.GetSceneObject());
        // The component keeps this button's handle because the answer is its to act on. The other
        // button works by itself and is not stored.
        popUp.YesButton = engine::Handle<QuillfernLib::Pages::UIButtonSimpleBase>(
            yes.GetSceneObject().AddComponent<QuillfernLib::Pages::UIButtonSimple>());

        // "No" simply goes back, which closes the newest pop-up of the page.
        engine::UISprite& no = AddSprite(layout, "NoButton", kNavigation, "no", {190, -190}, 3);
        AddCollider(no.GetSceneObject());
        no.GetSceneObject().AddComponent<QuillfernLib::Pages::UIButtonGoBack>();
    });
}

// Sets the templates that belong to the application. The reset pop-up is left out, as it is
// obtained through its own function.
void BuildPopUpTemplates(Application& app) {
    app.PopUpTemplate = TextPopUpTemplate();
    app.ImagePopUpTemplate = ImagePopUpTemplate();
    app.InputPopUpTemplate = InputPopUpTemplate();
}

}  // namespace game::Scenes
