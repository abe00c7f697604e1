/*
 * Subscribes to the button's own Click after the base has started and turns each click into a
 * GoBack request with empty arguments; without a navigation controller the click does nothing.
 */
#include "QuillfernLib/Pages/Widgets/UIButtonGoBack.h"

#include "QuillfernLib/Application/Context/EntryPointContext.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"

namespace QuillfernLib::Pages {

void UIButtonGoBack::Start() {
    UIButtonNavigationBase::Start();
    Click.Subscribe(this, &UIButtonGoBack::OnButtonClick).Forever();
}

void UIButtonGoBack::OnButtonClick(UIButtonSimpleBase& /*sender*/) {
    if (auto* navigation = Application::EntryPointContext::NavigationController) {
        navigation->GoBack(NavigationArgs{}, EffectiveLoadType());
    }
}

}  // namespace QuillfernLib::Pages
