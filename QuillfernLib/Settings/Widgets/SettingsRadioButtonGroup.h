#pragma once
// A group of radio buttons, one per value of an enumeration in declaration order; switching one on
// makes its value the row's Value. Each group on a panel gets its own toggle group number, so groups
// never switch each other off.
//
// The current value shows as selected only when the radio button template's toggle starts switched
// on: the group switches the other buttons off and never switches one on.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "QuillfernLib/Layout/Widgets/UIList.h"
#include "QuillfernLib/Settings/SettingsControlBase.h"
#include "QuillfernLib/Settings/SettingsEnumValue.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIToggle.h"

namespace QuillfernLib::Settings {

class SettingsRadioButtonGroup : public SettingsControlBase<std::optional<SettingsEnumValue>> {
  public:
    std::shared_ptr<engine::Prefab> RadioButtonTemplate;
    engine::Handle<engine::UILabel> Label;
    std::string Title;
    // Display texts by value name; a value without one shows its name.
    std::map<std::string, std::string> RadiobuttonsLabels;
    engine::Handle<Layout::UIList> ContentList;

    // The toggle of a value (by its index), once the group is built.
    engine::UIToggle* ToggleOf(int index) const;

    const engine::FieldTable& Fields() const override;

    static void ResetGroupNumbersForTests() { _lastGroupIndex = 1; }

  protected:
    void Start() override;

  private:
    void AddButton(int index, int group, bool first, bool last);
    void Resize();

    std::map<int, engine::Handle<engine::UIToggle>> _valueCheckboxesMap;
    static inline int _lastGroupIndex = 1;
};

}  // namespace QuillfernLib::Settings
