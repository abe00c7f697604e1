/*
 * Gives the navigation buttons their shared defaults and decides which load type a click uses.
 */
#include "QuillfernLib/Pages/Widgets/UIButtonNavigationBase.h"

#include "QuillfernLib/Application/Context/EntryPointContext.h"

namespace QuillfernLib::Pages {

UIButtonNavigationBase::UIButtonNavigationBase() {
    // These are inherited members, so their defaults are changed in the constructor body; the hold
    // becomes two seconds.
    ShowBanner = true;
    UnlockHoldMilliseconds = 2000;
}

Application::LoadPage UIButtonNavigationBase::EffectiveLoadType() const {
    if (!LoadTypyDefault) return LoadTypy;
    // With LoadTypyDefault on, a LoadTypy of LoadingPage is ignored: the entry point's
    // LoadTypeBase wins, or Scrolling when there is no entry point.
    auto* entry = Application::EntryPointContext::Current;
    return entry ? entry->LoadTypeBase : Application::LoadPage::Scrolling;
}

const engine::FieldTable& UIButtonNavigationBase::Fields() const {
    // Built once, on the first call. The qualified base call skips virtual dispatch; a plain
    // Fields() would re-enter this function while its static is still being initialised.
    static const auto table =
        engine::FieldTable::Of<UIButtonNavigationBase>(&this->UIButtonLockable::Fields())
            .Add("LoadTypy", &UIButtonNavigationBase::LoadTypy)
            .Add("LoadTypyDefault", &UIButtonNavigationBase::LoadTypyDefault);
    return table;
}

}  // namespace QuillfernLib::Pages
