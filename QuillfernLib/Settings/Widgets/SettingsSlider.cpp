/*
 * Maps between the row's value in Min..Max and the slider's position in 0..1. Start converts the
 * value to a position once; later slider changes are converted back and stored in the row.
 */
#include "QuillfernLib/Settings/Widgets/SettingsSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace QuillfernLib::Settings {

void SettingsSlider::Start() {
    // The range is a divisor below, so one narrower than 0.01 is refused and the row stays unwired
    // and without its caption.
    if (std::fabs(Max - Min) < 0.01f) {
        engine::Log::Error("Insert correct Max and Min.");
        return;
    }
    _uiSlider = GetComponentInChildren<engine::UISlider>(true);
    if (engine::UISlider* slider = _uiSlider.Get()) {
        // With Min 10 and Max 20, a value of 12.5 gives position 0.25. A value of 25 shows at 1
        // but stays 25 until the slider reports a change, because the subscription comes
        // afterwards.
        slider->SetValue(std::clamp((Value() - Min) / (Max - Min), 0.0f, 1.0f));
        slider->OnChange
            .Subscribe([self = engine::Handle<SettingsSlider>(this)](float position) {
                // The inverse mapping: position 0.5 in a range of 10 to 20 stores 15. Min and Max
                // are read at each change, so later edits to them count.
                if (SettingsSlider* row = self.Get())
                    row->SetValue(row->Min + (row->Max - row->Min) * std::clamp(position, 0.0f, 1.0f));
            })
            .Forever();
    } else {
        engine::Log::Error("SettingsSlider can`t find UISlider.");
    }
    _uiLabel = GetComponentInChildren<engine::UILabel>(true);
    if (engine::UILabel* label = _uiLabel.Get()) label->SetText(Label);
}

const engine::FieldTable& SettingsSlider::Fields() const {
    static const auto table = engine::FieldTable::Of<SettingsSlider>()
                                  .Add("Label", &SettingsSlider::Label)
                                  .Add("Min", &SettingsSlider::Min)
                                  .Add("Max", &SettingsSlider::Max)
                                  .Add("Value", &SettingsSlider::_value);
    return table;
}

}  // namespace QuillfernLib::Settings
