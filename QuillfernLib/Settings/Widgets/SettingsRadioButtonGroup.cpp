/*
 * Builds one button per enumeration value and keeps the row's value in step with the selected one.
 * Start takes the number of buttons from the current value, so a value must be assigned before it
 * runs. AddButton creates and wires each button, then Resize measures the finished set and fits
 * the row's sprite and collider around it. The index of a value links its button, its toggle in
 * the map and the result of ToggleOf.
 */
#include "QuillfernLib/Settings/Widgets/SettingsRadioButtonGroup.h"

#include <algorithm>

#include "QuillfernLib/StandardClassesExtended/SceneObjectExtendetMethods.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UISprite.h"

namespace QuillfernLib::Settings {

void SettingsRadioButtonGroup::Start() {
    if (!Value()) {
        engine::Log::Error("Value of SettingsRadioButtonGroup can not be null.");
        return;
    }
    Layout::UIList* list = ContentList.Get();
    // A label assigned beforehand wins; otherwise the first one found under the list serves as the
    // title. This must happen before the buttons are added, since they bring labels of their own
    // into the list.
    if (!Label && list) Label = list->GetComponentInChildren<engine::UILabel>(true);
    if (engine::UILabel* label = Label.Get()) label->SetText(Title);

    // The counter is shared by all groups and advances once per built group, which keeps the
    // toggles of two groups apart.
    const int group = _lastGroupIndex++;
    const int count = Value()->Count();
    for (int i = 0; i < count; ++i) AddButton(i, group, i == 0, i == count - 1);
    // Measuring needs the buttons in place, so this follows the loop; the list is asked to lay
    // them out afterwards.
    Resize();
    if (list) list->Reposition = true;
}

void SettingsRadioButtonGroup::AddButton(int index, int group, bool first, bool last) {
    Layout::UIList* list = ContentList.Get();
    if (!list || !RadioButtonTemplate) return;
    engine::SceneObject* button = StandardClassesExtended::SceneObjectExtendetMethods::AddChild(
        &list->GetSceneObject(), RadioButtonTemplate.get());
    if (!button) return;
    const SettingsEnumValue value = Value()->WithIndex(index);
    if (engine::UIToggle* toggle = button->GetComponentInChildren<engine::UIToggle>(true)) {
        toggle->Group = group;
        _valueCheckboxesMap[index] = engine::Handle<engine::UIToggle>(*toggle);
        // Selecting a button can also report a switch-off from the one it replaces. Only the
        // switch-on is acted on, so the row's value is never cleared and the Set(false) below
        // cannot change it.
        toggle->OnChange
            .Subscribe([self = engine::Handle<SettingsRadioButtonGroup>(this), value](bool on) {
                if (SettingsRadioButtonGroup* row = self.Get(); row && on) row->SetValue(value);
            })
            .Forever();
        if (!(value == *Value())) toggle->Set(false);
    }
    // Labels are looked up by value name, and the text found also goes into the object's name:
    // index 0 with the text "Low" gives "1. Low".
    const auto label = RadiobuttonsLabels.find(value.Name());
    const std::string text = label != RadiobuttonsLabels.end() ? label->second : value.Name();
    if (auto* buttonLabel = button->GetComponentInChildren<engine::UILabel>(true)) buttonLabel->SetText(text);
    button->SetName(std::to_string(index + 1) + ". " + text);

    engine::SceneObject* background = button->Find("Background");
    engine::UISprite* sprite = background ? background->GetComponent<engine::UISprite>() : nullptr;
    if (sprite && first) sprite->SetSpriteName("RadiobuttonTopBackground");
    // With a single value both first and last hold, and this later assignment decides the sprite.
    if (sprite && last) sprite->SetSpriteName("RadiobuttonBotomBackground");
}

void SettingsRadioButtonGroup::Resize() {
    Layout::UIList* list = ContentList.Get();
    if (!list) return;
    // The height starts with a fixed 20 units on top of the buttons. Three buttons of 400 by 60
    // give a height of 200 and a width of 400, the widest button deciding.
    float height = 20.0f, width = 0.0f;
    engine::SceneObject& content = list->GetSceneObject();
    for (int i = 0; i < content.ChildCount(); ++i) {
        engine::SceneObject* child = content.GetChild(i);
        child->SetName(std::to_string(i) + ". " + child->Name());
        if (const auto* collider = child->GetComponent<engine::BoxCollider>()) {
            height += collider->Size().y;
            width = std::max(width, collider->Size().x);
        }
    }
    if (auto* sprite = GetComponent<engine::UISprite>())
        sprite->SetDimensions(static_cast<int>(width), static_cast<int>(height));
    // The row's own collider follows, so that a list of rows stacks the group by its real size.
    if (auto* collider = GetComponent<engine::BoxCollider>()) collider->SetSize({width, height, 0.0f});
    // Moves the content from the row's centre to its left edge and near its top: for 400 by 200
    // this gives x = -200 and y = 100 - 30 = 70.
    content.GetTransform().SetLocalPosition({-0.5f * width, 0.5f * height - 30.0f, -0.5f});
}

// Returns null for an index outside the enumeration, before Start has built the buttons, and for a
// button whose template holds no toggle.
engine::UIToggle* SettingsRadioButtonGroup::ToggleOf(int index) const {
    const auto found = _valueCheckboxesMap.find(index);
    return found == _valueCheckboxesMap.end() ? nullptr : found->second.Get();
}

const engine::FieldTable& SettingsRadioButtonGroup::Fields() const {
    static const auto table =
        engine::FieldTable::Of<SettingsRadioButtonGroup>().Add("Title", &SettingsRadioButtonGroup::Title);
    return table;
}

}  // namespace QuillfernLib::Settings
