/*
 * Supplies the templates and the screen layout for a settings panel. Awake fills the map that row
 * creation in the base class reads, so rows can be added only after it has run. Each new row then
 * passes through InitComponent, which ties its dragging to the panel's scroll view. Start fits the
 * list to the background using the first row as the measure, so it takes effect only if a row
 * exists by then.
 */
#include "QuillfernLib/Settings/Widgets/SettingsHelper.h"

#include "QuillfernLib/Settings/Widgets/SettingsButtonSimple.h"
#include "QuillfernLib/Settings/Widgets/SettingsCheckbox.h"
#include "QuillfernLib/Settings/Widgets/SettingsRadioButtonGroup.h"
#include "QuillfernLib/Settings/Widgets/SettingsRedirect.h"
#include "QuillfernLib/Settings/Widgets/SettingsSlider.h"
#include "QuillfernLib/Settings/Widgets/SettingsTitle.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIPanel.h"

namespace QuillfernLib::Settings {

void SettingsHelper::Awake() {
    // Each key must be exactly the type given to AddControl, because the lookup does not consider
    // base classes.
    _templatesDictionary[typeid(SettingsCheckbox)] = CheckboxTemplate;
    _templatesDictionary[typeid(SettingsSlider)] = SliderTemplate;
    _templatesDictionary[typeid(SettingsTitle)] = TitleTemplate;
    _templatesDictionary[typeid(SettingsRedirect)] = RedirectTemplate;
    _templatesDictionary[typeid(SettingsRadioButtonGroup)] = RadioButtonsGroupTemplate;
    _templatesDictionary[typeid(SettingsButtonSimple)] = ButtonSimpleTemplate;
}

void SettingsHelper::InitComponent(engine::SceneObject& control) {
    if (auto* drag = control.GetComponent<engine::UIDragScrollView>()) drag->ScrollView = ScrollView;
}

void SettingsHelper::Start() {
    engine::SceneObject* list = SettingsList.Get();
    if (!list) return;
    if (engine::SceneObject* parent = GetSceneObject().Parent()) {
        // Objects beside the panel may carry drag handlers too; pointing them at the same scroll
        // view lets a drag that starts on them move the list.
        for (engine::SceneObject* sibling : parent->Children()) {
            if (auto* drag = sibling->GetComponent<engine::UIDragScrollView>()) drag->ScrollView = ScrollView;
        }
    }
    GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    if (engine::UIScrollView* scroll = ScrollView.Get()) {
        if (auto* panel = scroll->GetComponent<engine::UIPanel>())
            panel->SetBaseClipRegion({0.0f, 0.0f, width, 0.9f * height});
    }
    // Without a first row there is nothing to measure, and the list keeps its scale and position.
    if (list->ChildCount() == 0) return;
    const auto* collider = list->GetChild(0)->GetComponent<engine::BoxCollider>();
    const engine::UISprite* background = Background.Get();
    if (!collider || !background || collider->Size().x <= 0.0f) return;
    const float panelWidth = static_cast<float>(background->Width());
    // One factor for all axes makes the first row as wide as the background without distortion: a
    // 720 wide background and a 480 wide row give 1.5. The check above keeps the divisor positive.
    const float s = panelWidth / collider->Size().x;
    list->GetTransform().SetLocalScale({s, s, s});
    // Places the first row's top edge 5% of the screen height below the top, measured from the
    // centre. With height 1000, scale 1.5 and a row 80 high, y is 500 - 60 - 50 = 390.
    list->GetTransform().SetLocalPosition(
        {-0.5f * panelWidth, 0.5f * height - 0.5f * s * collider->Size().y - 0.05f * height, 0.0f});
}

}  // namespace QuillfernLib::Settings
