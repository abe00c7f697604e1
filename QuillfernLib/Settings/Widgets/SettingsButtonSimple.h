#pragma once
// A plain button row; the code that builds the panel wires the button's click.

#include <any>

#include "QuillfernLib/Pages/Buttons/Widgets/UIButtonSimple.h"
#include "QuillfernLib/Settings/SettingsControlBase.h"
#include "engine/core/Handle.h"
#include "engine/ui/UILabel.h"

namespace QuillfernLib::Settings {

class SettingsButtonSimple : public SettingsControlBase<std::any> {
  public:
    engine::Handle<engine::UILabel> Label;
    engine::Handle<Pages::UIButtonSimple> UiButtonSimple;
};

}  // namespace QuillfernLib::Settings
