/*
 * Builds pop-up templates in code, so the tests need no asset files. A template function describes
 * a small object tree and fills the handles through which the pop-up script reaches its parts;
 * Child, Label and Button make the pieces that recur. AddUi prepares the scene that such pop-ups
 * are laid out and touched in, and the remaining helpers supply pictures, restore the animation
 * switch and look at colliders. The template is a shared prefab, and a test gives it to the entry
 * point or passes it to the page when creating a pop-up.
 */
#pragma once
// Pop-up templates for the tests, wired as the pop-up kinds expect (labels with anchors, buttons with
// colliders, anchors and child labels with stretches), and a game to open them on.

#include <memory>
#include <string>

#include "../Pages/NavigationFixture.h"
#include "QuillfernLib/ChildLock/Widgets/UIButtonLockable.h"
#include "QuillfernLib/Pages/Buttons/Widgets/UIButtonSimple.h"
#include "QuillfernLib/Popup/Widgets/ImagePopUp.h"
#include "QuillfernLib/Popup/Widgets/InputPopUp.h"
#include "QuillfernLib/Popup/Widgets/SimpleImagePopUp.h"
#include "QuillfernLib/Popup/Widgets/TextPopUp.h"
#include "engine/core/Prefab.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIStretch.h"
#include "engine/ui/UITexture.h"

namespace popuptest {

using namespace QuillfernLib::Popup;

// Creates the object under its parent and sets the position relative to that parent, by default
// right on its origin.
inline engine::SceneObject& Child(engine::SceneObject& parent, const char* name,
                                  engine::Vector3 position = {0, 0, 0}) {
    engine::SceneObject& o = engine::SceneObject::Create(name, &parent);
    o.GetTransform().SetLocalPosition(position);
    return o;
}

// The text is the object's own name, so a label that a pop-up did not fill is easy to recognise.
// The anchor refers to the given container, which may be different from the parent.
inline engine::UILabel& Label(engine::SceneObject& parent, const char* name, engine::UIRect* container) {
    engine::SceneObject& o = Child(parent, name);
    auto& label = o.AddComponent<engine::UILabel>();
    label.SetText(name);
    auto& anchor = o.AddComponent<engine::UIAnchor>();
    anchor.Container = engine::Handle<engine::UIRect>(container);
    return label;
}

// A button: sprite, collider, anchor to the box, and a child label with a stretch.
inline engine::SceneObject& Button(engine::SceneObject& parent, const char* name, engine::UIRect* container,
                                   engine::UILabel** labelOut = nullptr) {
    engine::SceneObject& o = Child(parent, name);
    auto& sprite = o.AddComponent<engine::UISprite>();
    sprite.SetDimensions(200, 80);
    // Same size as the sprite, so the area that takes touches matches the 200 by 80 that is drawn.
    o.AddComponent<engine::BoxCollider>().SetSize({200, 80, 0});
    auto& anchor = o.AddComponent<engine::UIAnchor>();
    anchor.Container = engine::Handle<engine::UIRect>(container);
    engine::SceneObject& text = Child(o, "Label");
    auto& label = text.AddComponent<engine::UILabel>();
    label.SetText(name);
    auto& stretch = text.AddComponent<engine::UIStretch>();
    stretch.StretchStyle = engine::UIStretch::Style::Both;
    // The label stretches by the pop-up's box, not by the button it sits in.
    stretch.Container = engine::Handle<engine::UIRect>(container);
    // Only pop-ups that set the caption themselves need the label, so the others leave this
    // argument out.
    if (labelOut) *labelOut = &label;
    return o;
}

// Background and Layout are siblings: opening and closing move the layout alone, while the
// background stays in place and only fades.
inline std::shared_ptr<engine::Prefab> TextTemplate() {
    return engine::Prefab::Make("TextPopUp", [](engine::SceneObject& root) {
        root.AddComponent<engine::UIPanel>().SetDepth(50);
        auto& popUp = root.AddComponent<TextPopUp>();
        engine::SceneObject& background = Child(root, "Background");
        popUp.Background = engine::Handle<engine::UIWidget>(background.AddComponent<engine::UISprite>());
        // Far larger than the box, so that touches beside it meet the background and not the page
        // underneath.
        background.AddComponent<engine::BoxCollider>().SetSize({10000, 10000, 0});
        engine::SceneObject& layout = Child(root, "Layout");
        popUp.PopUpLayout = engine::Handle<engine::SceneObject>(layout);
        engine::SceneObject& boxObject = Child(layout, "Box");
        auto& box = boxObject.AddComponent<engine::UISprite>();
        boxObject.AddComponent<engine::UIStretch>().StretchStyle = engine::UIStretch::Style::Both;
        popUp.PopUpWidget = engine::Handle<engine::UIWidget>(box);
        // The header has a panel of its own, with its own alpha. A pop-up opened without animation
        // has to hide and reveal it together with the root panel.
        engine::SceneObject& header = Child(layout, "Header");
        popUp.HeaderPanel = engine::Handle<engine::UIPanel>(header.AddComponent<engine::UIPanel>());
        popUp.Title = engine::Handle<engine::UILabel>(Label(header, "Title", &box));
        popUp.Message = engine::Handle<engine::UILabel>(Label(layout, "Message", &box));
        // One variable serves all three buttons. Each Button call overwrites it, so the label must
        // be put into its handle before the next button is made.
        engine::UILabel* label = nullptr;
        popUp.OkButton = engine::Handle<engine::SceneObject>(Button(layout, "OkButton", &box, &label));
        popUp.OkButtonLable = engine::Handle<engine::UILabel>(label);
        popUp.CancelButton =
            engine::Handle<engine::SceneObject>(Button(layout, "CancelButton", &box, &label));
        popUp.CancelButtonLable = engine::Handle<engine::UILabel>(label);
        popUp.LaterButton = engine::Handle<engine::SceneObject>(Button(layout, "LaterButton", &box, &label));
        popUp.LaterButtonLabel = engine::Handle<engine::UILabel>(label);
        // Built without Button, as the cross has neither a caption nor an anchor.
        engine::SceneObject& cross = Child(layout, "CrossCancel");
        cross.AddComponent<engine::UISprite>().SetDimensions(40, 30);
        cross.AddComponent<engine::BoxCollider>();
        popUp.CrossCancel = engine::Handle<engine::SceneObject>(cross);
    });
}

// There is no separate layout here: the picture itself is the pop-up's body, and the buttons are
// its children and anchored to it. Passing false leaves out the root panel, for a pop-up that has
// to do without one.
inline std::shared_ptr<engine::Prefab> ImageTemplate(bool withPanel = true) {
    return engine::Prefab::Make("ImagePopUp", [withPanel](engine::SceneObject& root) {
        if (withPanel) root.AddComponent<engine::UIPanel>().SetDepth(50);
        auto& popUp = root.AddComponent<ImagePopUp>();
        engine::SceneObject& background = Child(root, "Background");
        auto& dim = background.AddComponent<engine::UISprite>();
        // Starts fully transparent, so the background does not flash up before the opening fades
        // it in.
        dim.SetAlpha(0.0f);
        popUp.Background = engine::Handle<engine::UIWidget>(dim);
        engine::SceneObject& picture = Child(root, "Picture");
        auto& message = picture.AddComponent<engine::UITexture>();
        popUp.Message = engine::Handle<engine::UITexture>(message);
        popUp.YesButton = engine::Handle<engine::SceneObject>(Button(picture, "YesButton", &message));
        popUp.CancelButton = engine::Handle<engine::SceneObject>(Button(picture, "CancelButton", &message));
        popUp.LaterButton = engine::Handle<engine::SceneObject>(Button(picture, "LaterButton", &message));
        popUp.CloseButton = engine::Handle<engine::SceneObject>(Button(picture, "CloseButton", &message));
    });
}

// The flag is captured by value, because the builder is kept in the prefab and may run after this
// function has returned.
inline std::shared_ptr<engine::Prefab> InputTemplate(bool blockOk) {
    return engine::Prefab::Make("InputPopUp", [blockOk](engine::SceneObject& root) {
        root.AddComponent<engine::UIPanel>().SetDepth(50);
        auto& popUp = root.AddComponent<InputPopUp>();
        // Part of the template, so copies made from it carry the setting from the start.
        popUp.BlockOkButtonIfEmpty = blockOk;
        engine::SceneObject& background = Child(root, "Background");
        popUp.Background = engine::Handle<engine::UIWidget>(background.AddComponent<engine::UISprite>());
        engine::SceneObject& layout = Child(root, "Layout");
        popUp.PopUpLayout = engine::Handle<engine::SceneObject>(layout);
        auto& box = Child(layout, "Box").AddComponent<engine::UISprite>();
        popUp.Message = engine::Handle<engine::UILabel>(Label(layout, "Message", &box));
        popUp.Message->SetFontSize(33);
        engine::SceneObject& field = Child(layout, "Input");
        field.AddComponent<engine::UISprite>();
        field.AddComponent<engine::BoxCollider>().SetSize({300, 60, 0});
        auto& input = field.AddComponent<engine::UIInput>();
        auto& typed = Child(field, "Text").AddComponent<engine::UILabel>();
        // The input field writes into this label, so it must be wired before any text is typed or
        // set.
        input.Label = engine::Handle<engine::UILabel>(typed);
        popUp.Input = engine::Handle<engine::UIInput>(input);
        popUp.OkButton = engine::Handle<engine::SceneObject>(Button(layout, "OkButton", &box));
        popUp.CancelButton = engine::Handle<engine::SceneObject>(Button(layout, "CancelButton", &box));
    });
}

// Unlike the text and image templates, the buttons here already carry their scripts. Yes gets the
// lockable one, as it leads out of the game, and the other three get the plain one.
inline std::shared_ptr<engine::Prefab> SimpleImageTemplate() {
    return engine::Prefab::Make("SimpleImagePopUp", [](engine::SceneObject& root) {
        root.AddComponent<engine::UIPanel>().SetDepth(50);
        auto& popUp = root.AddComponent<SimpleImagePopUp>();
        engine::SceneObject& background = Child(root, "Background");
        auto& dim = background.AddComponent<engine::UISprite>();
        // A tint with zero alpha. The fade has to change the alpha alone and keep 0.2, 0.4 and
        // 0.6, which a test compares afterwards.
        dim.SetColor({0.2f, 0.4f, 0.6f, 0.0f});
        popUp.Background = engine::Handle<engine::UIWidget>(dim);
        engine::SceneObject& boxObject = Child(root, "Box");
        auto& box = boxObject.AddComponent<engine::UISprite>();
        popUp.PopUpWidget = engine::Handle<engine::UIWidget>(box);
        // Makes the button and adds the script in one step. It returns the base class because the
        // pop-up's handle is declared for that.
        auto lockable = [&](const char* name) -> QuillfernLib::ChildLock::UIButtonLockableBase& {
            return Button(boxObject, name, &box).AddComponent<QuillfernLib::ChildLock::UIButtonLockable>();
        };
        auto simple = [&](const char* name) -> QuillfernLib::Pages::UIButtonSimpleBase& {
            return Button(boxObject, name, &box).AddComponent<QuillfernLib::Pages::UIButtonSimple>();
        };
        popUp.YesButton =
            engine::Handle<QuillfernLib::ChildLock::UIButtonLockableBase>(lockable("YesButton"));
        popUp.LaterButton = engine::Handle<QuillfernLib::Pages::UIButtonSimpleBase>(simple("LaterButton"));
        popUp.CancelButton = engine::Handle<QuillfernLib::Pages::UIButtonSimpleBase>(simple("CancelButton"));
        popUp.CancelCrossButton =
            engine::Handle<QuillfernLib::Pages::UIButtonSimpleBase>(simple("CancelCrossButton"));
    });
}

// The UI root and a UI camera on the test game's root, so that layout and touches work as in the game.
inline void AddUi(navtest::TestEntryPoint& e) {
    // The components go on the entry point's own object, above the pages, so that pages and their
    // pop-ups share one root and one camera.
    engine::SceneObject& root = e.GetSceneObject();
    root.AddComponent<engine::UIRoot>();
    engine::SceneObject& camera = engine::SceneObject::Create("Camera", &root);
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<engine::UICamera>();
}

// A picture of the given size, all one colour.
inline std::shared_ptr<engine::Texture2D> Picture(int width, int height) {
    // Fully opaque, with alpha 255. The tests that use it care about the size, or just about there
    // being a picture at all.
    return engine::Texture2D::Create(width, height, engine::Color32{200, 100, 50, 255});
}

// Restores the process-wide switch whatever a test does with it.
struct AnimateOpenCloseGuard {
    // Sets the switch to true and not to its earlier value, so true is the state each guarded test
    // leaves behind. It runs on an early return from a failed ASSERT as well.
    ~AnimateOpenCloseGuard() { PopUpBase::AnimateOpenClose = true; }
};

// A null button, a button without a collider and a disabled collider all give false. Only an
// enabled collider gives true.
inline bool ColliderOn(engine::SceneObject* button) {
    auto* collider = button ? button->GetComponent<engine::BoxCollider>() : nullptr;
    return collider && collider->Enabled();
}

}  // namespace popuptest
