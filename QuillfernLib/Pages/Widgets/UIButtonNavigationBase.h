#pragma once
// Base of the buttons that turn a click into a navigation request. They are hold-to-unlock buttons:
// with the child lock on, the request comes only after the hold.

#include "QuillfernLib/Application/Context/LoadTypes.h"
#include "QuillfernLib/ChildLock/Widgets/UIButtonLockable.h"

namespace QuillfernLib::Pages {

class UIButtonNavigationBase : public ChildLock::UIButtonLockable {
  public:
    UIButtonNavigationBase();

    // Used only when LoadTypyDefault is off; otherwise the entry point's LoadTypeBase.
    Application::LoadPage LoadTypy = Application::LoadPage::Scrolling;
    bool LoadTypyDefault = true;

    Application::LoadPage EffectiveLoadType() const;

    const engine::FieldTable& Fields() const override;
};

}  // namespace QuillfernLib::Pages
