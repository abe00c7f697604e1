#pragma once
// A slider row for a value between Min and Max: the knob shows Value and every move of the knob
// becomes a Value within the range.

#include <string>

#include "QuillfernLib/Settings/SettingsControlBase.h"
#include "engine/core/Handle.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"

namespace QuillfernLib::Settings {

class SettingsSlider : public SettingsControlBase<float> {
  public:
    std::string Label;
    float Min = 0.0f;
    float Max = 1.0f;

    const engine::FieldTable& Fields() const override;

  protected:
    void Start() override;

  private:
    engine::Handle<engine::UISlider> _uiSlider;
    engine::Handle<engine::UILabel> _uiLabel;
};

}  // namespace QuillfernLib::Settings
