/*
 * Declares a captioned row whose Start copies its settings into the label and navigation button,
 * so both public fields must be filled in before then.
 */
#pragma once
// A row that opens another page (TargetPanel) when tapped.

#include <any>
#include <string>

#include "QuillfernLib/Pages/PageBase.h"
#include "QuillfernLib/Settings/SettingsControlBase.h"
#include "engine/core/Handle.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UILabel.h"

namespace QuillfernLib::Settings {

// The std::any argument only fills the base's value parameter; this class neither reads nor writes
// a value.
class SettingsRedirect : public SettingsControlBase<std::any> {
  public:
    std::string Label;
    engine::Handle<Pages::PageBase> TargetPanel;

    const engine::FieldTable& Fields() const override;

  protected:
    void Start() override;

  private:
    engine::Handle<engine::UILabel> _uiLabel;
    engine::Handle<engine::BoxCollider> _boxCollider;
};

}  // namespace QuillfernLib::Settings
