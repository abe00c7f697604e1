#pragma once
// A checkbox row: its toggle shows Value and every change of the toggle becomes the row's Value.

#include <string>

#include "QuillfernLib/Settings/SettingsControlBase.h"
#include "engine/core/Handle.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UILabel.h"

namespace QuillfernLib::Settings {

class SettingsCheckbox : public SettingsControlBase<bool> {
  public:
    std::string Label;

    const engine::FieldTable& Fields() const override;

  protected:
    void Start() override;

  private:
    engine::Handle<engine::UILabel> _uiLabel;
    engine::Handle<engine::BoxCollider> _boxCollider;
};

}  // namespace QuillfernLib::Settings
