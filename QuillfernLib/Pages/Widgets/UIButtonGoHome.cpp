/*
 * Turns each click into a GoToStartPage request, which carries a load type but no page arguments;
 * the click is dropped when there is no navigation controller.
 */
#include "QuillfernLib/Pages/Widgets/UIButtonGoHome.h"

#include "QuillfernLib/Application/Context/EntryPointContext.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"

namespace QuillfernLib::Pages {

void UIButtonGoHome::Start() {
    UIButtonNavigationBase::Start();
    Click.Subscribe(this, &UIButtonGoHome::OnButtonClick).Forever();
}

void UIButtonGoHome::OnButtonClick(UIButtonSimpleBase& /*sender*/) {
    if (auto* navigation = Application::EntryPointContext::NavigationController) {
        navigation->GoToStartPage(EffectiveLoadType());
    }
}

}  // namespace QuillfernLib::Pages
