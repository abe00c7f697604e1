/*
 * Finds the PageBase component on TargetPanel and asks the navigation controller to move to it on
 * each click, looking first on start and again on a click if no page is held.
 */
#include "QuillfernLib/Pages/Widgets/UIButtonNavigateTo.h"

#include "QuillfernLib/Application/Context/EntryPointContext.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"
#include "QuillfernLib/Pages/PageBase.h"
#include "engine/core/Log.h"

namespace QuillfernLib::Pages {

void UIButtonNavigateTo::Start() {
    _pageBase = TargetPanel ? TargetPanel->GetComponent<PageBase>() : nullptr;
    if (!_pageBase) {
        // A missing page is only logged and the click is still subscribed below, because the
        // target may be set later.
        engine::Log::Error("UIButtonNavigateTo: can not find a page under the target " +
                           (TargetPanel ? "'" + TargetPanel->Name() + "'" : std::string("null")));
    }
    Click.Subscribe(this, &UIButtonNavigateTo::OnButtonClick).Forever();
    UIButtonNavigationBase::Start();
}

void UIButtonNavigateTo::OnButtonClick(UIButtonSimpleBase& /*sender*/) {
    // A target given after the first frame (rows and menus set it from code) is looked up now.
    if (!_pageBase && TargetPanel) _pageBase = TargetPanel->GetComponent<PageBase>();
    // The lookup above runs only while no page is held, so a changed TargetPanel is not picked up
    // as long as _pageBase still resolves.
    PageBase* page = _pageBase.Get();
    auto* navigation = Application::EntryPointContext::NavigationController;
    if (!page || !navigation) return;
    navigation->NavitageTo(page, NavigationArgs{}, EffectiveLoadType());
}

const engine::FieldTable& UIButtonNavigateTo::Fields() const {
    static const auto table =
        engine::FieldTable::Of<UIButtonNavigateTo>(&this->UIButtonNavigationBase::Fields())
            .Add("TargetPanel", &UIButtonNavigateTo::TargetPanel);
    return table;
}

}  // namespace QuillfernLib::Pages
