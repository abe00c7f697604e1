/*
 * Declares a row that only displays text and takes part in the list like the other row kinds.
 */
#pragma once
// A heading row.

#include <any>
#include <string>

#include "QuillfernLib/Settings/SettingsControlBase.h"
#include "engine/core/Handle.h"
#include "engine/ui/UILabel.h"

namespace QuillfernLib::Settings {

class SettingsTitle : public SettingsControlBase<std::any> {
  public:
    // Copied to the label in Start; a later assignment does not update the screen.
    std::string Label;

    const engine::FieldTable& Fields() const override;

  protected:
    void Start() override;

  private:
    engine::Handle<engine::UILabel> _uiLabel;
};

}  // namespace QuillfernLib::Settings
