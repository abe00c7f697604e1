/*
 * Shows a picture fitted to the screen, with up to three buttons sized from it and a dim
 * background that follows the animation progress. Awake must come first, as it fills the button
 * list and finds the panel that the later steps use. Init then sets the picture before the
 * buttons, and Start finally fits the button colliders to the resulting sprites.
 */
#include "QuillfernLib/Popup/Widgets/ImagePopUp.h"

#include <algorithm>

#include "QuillfernLib/Layout/Stretch.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"

namespace QuillfernLib::Popup {

namespace {

// The box collider takes the widget's rectangle (size and centre, whatever the pivot).
void ResizeColliderToWidget(const engine::UIWidget& widget, engine::BoxCollider& collider) {
    const engine::Vector2 size = widget.LocalSize();
    const engine::Vector2 pivot = widget.PivotOffset();
    collider.SetSize({size.x, size.y, collider.Size().z});
    // The centre is measured from the pivot: a 200 by 100 widget with its pivot at the middle of
    // the bottom edge (0.5, 0) gets the centre (0, 50). The depth values stay as they were.
    collider.SetCenter({(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, collider.Center().z});
}

}  // namespace

engine::Transform* ImagePopUp::ObjectForOpenCloseAnimation() const {
    engine::UITexture* message = Message.Get();
    return message ? &message->GetTransform() : nullptr;
}

void ImagePopUp::Awake() {
    // The order decides which buttons a small count shows: 1 gives Yes, 2 adds Cancel and 3 adds
    // Later.
    _buttonsOrderedByPriority = {YesButton, CancelButton, LaterButton};
    _panel = engine::Handle<engine::UIPanel>(GetComponent<engine::UIPanel>());
    if (!_panel) {
        engine::Log::Error("ImagePopUp: can`t find UIPanel on '" + GetSceneObject().Name() + "'.");
        // Without a panel the base creation step is not run.
        return;
    }
    ImagePopUpBase::Awake();
}

void ImagePopUp::Start() {
    for (const auto& button : _buttonsOrderedByPriority) {
        engine::SceneObject* object = button.Get();
        if (!object) continue;
        auto* sprite = object->GetComponent<engine::UISprite>();
        auto* collider = object->GetComponent<engine::BoxCollider>();
        // Sizes are copied once, so the buttons must have their final size by now.
        if (sprite && collider) ResizeColliderToWidget(*sprite, *collider);
    }
    if (engine::SceneObject* close = CloseButton.Get()) close->SetActive(ShowCloseButton);
}

void ImagePopUp::OnTick(const std::any& value) {
    // The pointer form of any_cast gives null for a value that is not a float, where the other
    // form would throw.
    const float* progress = std::any_cast<float>(&value);
    if (!progress) return;
    // With a full opacity of 0.5, a progress of 0.5 gives 0.25, and an overshoot to 1.1 gives
    // 0.55.
    if (auto* background = Background.Get()) background->SetAlpha(MaxAlphaForGrayBackground * *progress);
}

void ImagePopUp::Init(const std::shared_ptr<engine::Texture>& texture, int buttonCount) {
    if (auto* panel = _panel.Get()) panel->SetDepth(engine::UIPanel::NextUnusedDepth());
    // The order matters: SetButtonsCount reads the width and height that SetTexture gives the
    // picture.
    SetTexture(texture);
    SetButtonsCount(buttonCount);
}

void ImagePopUp::SetTexture(const std::shared_ptr<engine::Texture>& texture) {
    auto shader = engine::Shader::Find("Unlit/Transparent Colored");
    // Each early return leaves the picture widget as it was, and the buttons are then sized from
    // its present dimensions.
    if (!shader) return;
    engine::UITexture* message = Message.Get();
    if (!message || !texture) return;
    auto material = std::make_shared<engine::Material>(shader);
    material->SetMainTexture(texture);
    message->SetMainTexture(texture);
    message->SetMaterial(material);
    message->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    message->MakePixelPerfect();

    // The margin is a share of the width and is used on all four sides: a width of 1000 at 5
    // percent gives 50, which takes 100 off both the available width and height.
    const float margin =
        static_cast<float>(engine::Screen::width()) / 100.0f * static_cast<float>(MarginPercent);
    const engine::Vector2 screen = Layout::Stretch::ScreenSize();
    const engine::Vector2 available{screen.x - 2.0f * margin, screen.y - 2.0f * margin};
    const engine::Vector2 picture{static_cast<float>(texture->Width()),
                                  static_cast<float>(texture->Height())};
    const float scale = Layout::Stretch::FindScaleCoefficientUniform(available, picture);
    message->SetDimensions(static_cast<int>(picture.x), static_cast<int>(picture.y));
    // One factor for both sides keeps the proportions: 800 by 600 at a scale of 0.5 becomes 400 by
    // 300. Fractions are cut off.
    message->SetDimensions(static_cast<int>(picture.x * scale), static_cast<int>(picture.y * scale));
}

void ImagePopUp::SetButtonsCount(int count) {
    engine::UITexture* message = Message.Get();
    const float width = message ? static_cast<float>(message->Width()) : 0.0f;
    const float height = message ? static_cast<float>(message->Height()) : 0.0f;
    // Hides the whole list first, so a smaller count than last time leaves no extra button on
    // view.
    for (const auto& button : _buttonsOrderedByPriority) {
        if (engine::SceneObject* object = button.Get()) object->SetActive(false);
    }
    // The division is in floating point, so a count of 0 does not trap, and the result goes unused
    // because the loop below then has no turns.
    float buttonWidth = width / static_cast<float>(count);
    if (count == 1) {
        if (engine::SceneObject* first = _buttonsOrderedByPriority.front().Get()) {
            if (auto* sprite = first->GetComponent<engine::UISprite>())
                sprite->SetPivot(engine::UIWidget::Pivot::Bottom);
            if (auto* anchor = first->GetComponent<engine::UIAnchor>())
                anchor->AnchorSide = engine::UIAnchor::Side::Bottom;
        }
        // A lone button takes half the picture's width and is centred at the bottom: 300 on a
        // picture 600 wide, where three buttons get 200 each.
        buttonWidth /= 2.0f;
    }
    // A count above the length of the list shows the whole list, but the width above was still
    // divided by the full count.
    const int shown = std::min(count, static_cast<int>(_buttonsOrderedByPriority.size()));
    for (int i = 0; i < shown; ++i) {
        engine::SceneObject* object = _buttonsOrderedByPriority[static_cast<std::size_t>(i)].Get();
        if (!object) continue;
        if (auto* sprite = object->GetComponent<engine::UISprite>()) {
            sprite->SetWidth(static_cast<int>(buttonWidth));
            // The height is a percentage of the picture's height: 20 percent of 400 gives 80.
            sprite->SetHeight(
                static_cast<int>(height / 100.0f * static_cast<float>(ButtonsHeightInPercents)));
        }
        object->SetActive(true);
    }
}

const engine::FieldTable& ImagePopUp::Fields() const {
    static const auto table = engine::FieldTable::Of<ImagePopUp>(&ImagePopUpBase::Fields())
                                  .Add("Background", &ImagePopUp::Background)
                                  .Add("Message", &ImagePopUp::Message)
                                  .Add("_panel", &ImagePopUp::_panel);
    return table;
}

}  // namespace QuillfernLib::Popup
