/*
 * Describes the settings panel as a tree of prefabs: SettingsPanelTemplate builds the backdrop,
 * the clipped scroll view and the list, and hands SettingsHelper one template per kind of row. A
 * row template puts its Settings component on the root and wires the child widgets into the
 * controls through handles. Row gives most of them the same collider, drag and background, and
 * RowLabel the same left-aligned text. Everything is placed from the row's centre, so x runs from
 * -450 to 450.
 */
#include "game/Scenes/SettingsTemplates.h"

#include <string>

#include "QuillfernLib/Layout/Widgets/UIList.h"
#include "QuillfernLib/Pages/Buttons/Widgets/UIButtonSimple.h"
#include "QuillfernLib/Settings/Widgets/SettingsButtonSimple.h"
#include "QuillfernLib/Settings/Widgets/SettingsCheckbox.h"
#include "QuillfernLib/Settings/Widgets/SettingsHelper.h"
#include "QuillfernLib/Settings/Widgets/SettingsRadioButtonGroup.h"
#include "QuillfernLib/Settings/Widgets/SettingsRedirect.h"
#include "QuillfernLib/Settings/Widgets/SettingsSlider.h"
#include "QuillfernLib/Settings/Widgets/SettingsTitle.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIToggle.h"
#include "game/Scenes/SceneKit.h"

namespace game::Scenes {

namespace {

using namespace QuillfernLib::Settings;

const char* const kSettings = "Art/Common/Settings";
const engine::Color kInk{0.18f, 0.22f, 0.33f, 1.0f};
// Rows are laid out at this width; the panel scales them to its own.
constexpr float kRowWidth = 900.0f;
// The base for other heights too: a slider row takes 1.5 times this (195) and a radio group's
// title 0.8 times (104).
constexpr float kRowHeight = 130.0f;
constexpr int kFontSize = 48;

// For art stretched to sizes unlike its own, such as a track or a backdrop: slicing keeps the
// borders in shape while the middle stretches.
engine::UISprite& Sliced(engine::SceneObject& parent, const std::string& name, const std::string& sprite,
                         engine::Vector2 position, int depth, engine::Vector2 size) {
    engine::UISprite& s = AddSprite(parent, name, kSettings, sprite, position, depth, size);
    s.SetType(engine::UISprite::Type::Sliced);
    return s;
}

// A row's own object: its collider (the list stacks rows by it), its background and the drag that
// scrolls the panel.
engine::SceneObject& Row(engine::SceneObject& root, float height, bool background = true) {
    if (background) {
        engine::UISprite& bg = root.AddComponent<engine::UISprite>();
        // This sprite sits on the row's root itself, not on a child made by AddSprite, so its
        // atlas is loaded and set here directly.
        bg.SetAtlas(Atlas(kSettings));
        bg.SetSpriteName("row");
        bg.SetType(engine::UISprite::Type::Sliced);
        // Drawn 10 pixels shorter than the collider below. As rows are stacked by collider, this
        // leaves a gap between neighbours: a 130 row shows a 120 background.
        bg.SetDimensions(static_cast<int>(kRowWidth), static_cast<int>(height - 10));
        bg.SetDepth(1);
    }
    // The size is given outright because the background can't supply it: it is 10 pixels too
    // short, and title rows have none.
    root.AddComponent<engine::BoxCollider>().SetSize({kRowWidth, height, 0.0f});
    root.AddComponent<engine::UIDragScrollView>();
    return root;
}

engine::UILabel& RowLabel(engine::SceneObject& parent, engine::Vector2 position) {
    engine::UILabel& label = AddLabel(parent, "Label", "", kFontSize, position, 3, kInk);
    label.SetAlignment(engine::TextAlignment::Left);
    // With the pivot on the left, the position passed in is where the text begins, and longer text
    // grows to the right without moving its start.
    label.SetPivot(engine::UIWidget::Pivot::Left);
    label.SetOverflow(engine::UILabel::Overflow::ResizeFreely);
    return label;
}

std::shared_ptr<engine::Prefab> CheckboxTemplate() {
    return engine::Prefab::Make("Checkbox", [](engine::SceneObject& root) {
        Row(root, kRowHeight);
        root.AddComponent<SettingsCheckbox>();
        engine::SceneObject& toggleObject = AddObject(root, "Toggle");
        // As wide and high as the row, so a touch anywhere on it, label included, reaches the
        // toggle and not just the box.
        toggleObject.AddComponent<engine::BoxCollider>().SetSize({kRowWidth, kRowHeight, 0.0f});
        auto& toggle = toggleObject.AddComponent<engine::UIToggle>();
        // The box is centred at 450 - 70 = 380 and covers 340 to 420, leaving 30 pixels to the
        // row's right edge. The check shares its place one depth higher.
        AddSprite(toggleObject, "Box", kSettings, "checkbox_box", {kRowWidth / 2 - 70, 0}, 2, {80, 80});
        engine::UISprite& check = AddSprite(toggleObject, "Check", kSettings, "checkbox_check",
                                            {kRowWidth / 2 - 70, 0}, 3, {80, 80});
        toggle.ActiveSprite = engine::Handle<engine::UIWidget>(check);
        RowLabel(toggleObject, {-kRowWidth / 2 + 40, 0});
    });
}

std::shared_ptr<engine::Prefab> SliderTemplate() {
    return engine::Prefab::Make("Slider", [](engine::SceneObject& root) {
        const float height = kRowHeight * 1.5f;
        Row(root, height);
        root.AddComponent<SettingsSlider>();
        // In the 195-high row the label sits at 97.5 - 50 = 47.5, above the slider, whose collider
        // covers -80 to 10.
        RowLabel(root, {-kRowWidth / 2 + 40, height / 2 - 50});
        // 900 - 160 = 740, so the track ends 80 pixels short of each row edge. The 80-wide thumb
        // can then stand centred on either end, reaching 410 of 450, and stay inside the row.
        constexpr float kTrack = kRowWidth - 160;
        engine::SceneObject& sliderObject = AddObject(root, "Slider", {0, -35});
        // Taller than the 40-high track and the 80-high thumb, to make the slider easier to grab.
        sliderObject.AddComponent<engine::BoxCollider>().SetSize({kTrack, 90, 0.0f});
        auto& slider = sliderObject.AddComponent<engine::UISlider>();
        Sliced(sliderObject, "Track", "slider_track", {0, 0}, 2, {kTrack, 40});
        // Placed at the track's left end, -370, and given a left pivot, so at its full 740 it
        // covers the track exactly and a narrower fill still starts at the same end.
        engine::UISprite& fill =
            Sliced(sliderObject, "Fill", "slider_fill", {-kTrack / 2, 0}, 3, {kTrack, 40});
        fill.SetPivot(engine::UIWidget::Pivot::Left);
        slider.Foreground = engine::Handle<engine::UIWidget>(fill);
        engine::UISprite& thumb =
            AddSprite(sliderObject, "Thumb", kSettings, "slider_thumb", {0, 0}, 4, {80, 80});
        slider.Thumb = engine::Handle<engine::Transform>(thumb.GetTransform());
    });
}

std::shared_ptr<engine::Prefab> TitleTemplate() {
    return engine::Prefab::Make("Title", [](engine::SceneObject& root) {
        Row(root, kRowHeight, /*background=*/false);
        root.AddComponent<SettingsTitle>();
        // Starts 20 pixels from the edge where other rows use 40, and in a larger font (60), so
        // headings stand out without a background.
        engine::UILabel& label = RowLabel(root, {-kRowWidth / 2 + 20, 0});
        label.SetFontSize(kFontSize + 12);
    });
}

std::shared_ptr<engine::Prefab> RedirectTemplate() {
    return engine::Prefab::Make("Redirect", [](engine::SceneObject& root) {
        Row(root, kRowHeight);
        root.AddComponent<SettingsRedirect>();
        RowLabel(root, {-kRowWidth / 2 + 40, 0});
        AddLabel(root, "Arrow", ">", kFontSize + 10, {kRowWidth / 2 - 60, 0}, 3, kInk);
    });
}

std::shared_ptr<engine::Prefab> ButtonSimpleTemplate() {
    return engine::Prefab::Make("Button", [](engine::SceneObject& root) {
        Row(root, kRowHeight);
        auto& row = root.AddComponent<SettingsButtonSimple>();
        // The button shares the root with the collider made by Row, which makes the whole row
        // pressable. Its label is centred, so it comes from AddLabel and not RowLabel.
        row.UiButtonSimple = engine::Handle<QuillfernLib::Pages::UIButtonSimple>(
            root.AddComponent<QuillfernLib::Pages::UIButtonSimple>());
        engine::UILabel& label = AddLabel(root, "Label", "", kFontSize, {0, 0}, 3, kInk);
        row.Label = engine::Handle<engine::UILabel>(label);
    });
}

std::shared_ptr<engine::Prefab> RadioButtonTemplate() {
    return engine::Prefab::Make("RadioButton", [](engine::SceneObject& root) {
        // Row is not used here: this background fills the full 130 pixels, so stacked buttons join
        // without the gap that separates ordinary rows.
        root.AddComponent<engine::BoxCollider>().SetSize({kRowWidth, kRowHeight, 0.0f});
        root.AddComponent<engine::UIDragScrollView>();
        Sliced(root, "Background", "RadiobuttonBackground", {0, 0}, 1, {kRowWidth, kRowHeight});
        // Switched on, as the group expects: it switches off every button but the current value's.
        auto& toggle = root.AddComponent<engine::UIToggle>();
        toggle.Set(true);
        AddSprite(root, "Ring", kSettings, "radio_ring", {-kRowWidth / 2 + 70, 0}, 2, {80, 80});
        engine::UISprite& dot =
            AddSprite(root, "Dot", kSettings, "radio_dot", {-kRowWidth / 2 + 70, 0}, 3, {80, 80});
        toggle.ActiveSprite = engine::Handle<engine::UIWidget>(dot);
        // The ring covers -420 to -340, so a label starting at -310 clears it by 30 pixels.
        RowLabel(root, {-kRowWidth / 2 + 140, 0});
    });
}

std::shared_ptr<engine::Prefab> RadioButtonsGroupTemplate() {
    return engine::Prefab::Make("RadioGroup", [](engine::SceneObject& root) {
        // The group's own backing, in the panel's colour; the group sizes it to its buttons. Being the
        // group's own widget, behind the buttons, it also keeps the group's collider behind theirs.
        engine::UISprite& backing = root.AddComponent<engine::UISprite>();
        backing.SetAtlas(Atlas(kSettings));
        backing.SetSpriteName("panel");
        backing.SetType(engine::UISprite::Type::Sliced);
        backing.SetDepth(0);
        root.AddComponent<engine::BoxCollider>().SetSize({kRowWidth, kRowHeight, 0.0f});
        root.AddComponent<engine::UIDragScrollView>();
        auto& group = root.AddComponent<SettingsRadioButtonGroup>();
        // The button template travels inside the group's, which is why the panel below sets none
        // for single radio buttons.
        group.RadioButtonTemplate = RadioButtonTemplate();
        engine::SceneObject& content = AddObject(root, "Content");
        auto& list = content.AddComponent<QuillfernLib::Layout::UIList>();
        group.ContentList = engine::Handle<QuillfernLib::Layout::UIList>(list);
        engine::SceneObject& title = AddObject(content, "Title");
        // The title is an entry of the content list like the buttons, and needs a collider to be
        // given its height when stacked.
        title.AddComponent<engine::BoxCollider>().SetSize({kRowWidth, kRowHeight * 0.8f, 0.0f});
        RowLabel(title, {-kRowWidth / 2 + 20, 0}).SetFontSize(kFontSize + 4);
    });
}

}  // namespace

std::shared_ptr<engine::Prefab> SettingsPanelTemplate() {
    return engine::Prefab::Make("Settings", [](engine::SceneObject& root) {
        auto& helper = root.AddComponent<SettingsHelper>();
        // 1020 wide, which leaves 60 pixels on each side of the 900-wide rows.
        engine::UISprite& background =
            Sliced(root, "Background", "panel", {0, 0}, 0, {kRowWidth + 120, 1080});
        helper.Background = engine::Handle<engine::UISprite>(background);

        engine::SceneObject& scroll = AddObject(root, "ScrollView");
        auto& panel = scroll.AddComponent<engine::UIPanel>();
        panel.SetClipping(engine::UIPanel::Clipping::SoftClip);
        // Above the backdrop, which lies outside this panel at depth 0. The list must stay a child
        // of the scroll object to be clipped and moved with it.
        panel.SetDepth(1);
        auto& view = scroll.AddComponent<engine::UIScrollView>();
        view.MovementType = engine::UIScrollView::Movement::Vertical;
        helper.ScrollView = engine::Handle<engine::UIScrollView>(view);

        engine::SceneObject& list = AddObject(scroll, "SettingsList");
        // Rows grow (a radio group takes the height of its buttons): keep stacking them.
        list.AddComponent<QuillfernLib::Layout::UIList>().RunOnlyOnce = false;
        helper.SettingsList = engine::Handle<engine::SceneObject>(list);

        helper.CheckboxTemplate = CheckboxTemplate();
        helper.SliderTemplate = SliderTemplate();
        helper.TitleTemplate = TitleTemplate();
        helper.RedirectTemplate = RedirectTemplate();
        helper.RadioButtonsGroupTemplate = RadioButtonsGroupTemplate();
        helper.ButtonSimpleTemplate = ButtonSimpleTemplate();
    });
}

}  // namespace game::Scenes
