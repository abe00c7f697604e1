/*
 * Binds a toggle found below the row to the row's boolean value. Start pushes the stored value and
 * caption into the widgets once, and from then on data flows only from the toggle back to the row.
 */
#include "QuillfernLib/Settings/Widgets/SettingsCheckbox.h"

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIToggle.h"

namespace QuillfernLib::Settings {

void SettingsCheckbox::Start() {
    engine::UIToggle* toggle = GetComponentInChildren<engine::UIToggle>(true);
    if (!toggle) {
        engine::Log::Error("SettingsCheckbox can`t find UICheckbox.");
        return;
    }
    // Set before the subscription below, so showing the initial value cannot come back as a
    // SetValue call.
    toggle->Set(Value());
    // The subscription has no end, so it holds a handle instead of a bare pointer and does nothing
    // once the row no longer resolves.
    toggle->OnChange
        .Subscribe([self = engine::Handle<SettingsCheckbox>(this)](bool on) {
            if (SettingsCheckbox* row = self.Get()) row->SetValue(on);
        })
        .Forever();
    _boxCollider = toggle->GetComponent<engine::BoxCollider>();
    // A missing collider is only logged; the caption is still set.
    if (!_boxCollider) engine::Log::Error("SettingsCheckbox can`t find BoxCollider.");
    _uiLabel = toggle->GetComponentInChildren<engine::UILabel>(true);
    if (!_uiLabel) {
        engine::Log::Error("SettingsCheckbox can`t find UILabel.");
        return;
    }
    _uiLabel->SetText(Label);
}

const engine::FieldTable& SettingsCheckbox::Fields() const {
    static const auto table = engine::FieldTable::Of<SettingsCheckbox>()
                                  .Add("Label", &SettingsCheckbox::Label)
                                  .Add("Value", &SettingsCheckbox::_value);
    return table;
}

}  // namespace QuillfernLib::Settings
