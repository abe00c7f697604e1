#include "QuillfernLib/Pages/Widgets/UIButtonGoBack.h"

#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"

namespace QuillfernLib::Pages {

void UIButtonGoBack::Start() {
    UIButtonNavigationBase::Start();
    Click.Subscribe(this, &UIButtonGoBack::OnButtonClick).Forever();
}

void UIButtonGoBack::OnButtonClick(UIButtonSimpleBase& /*sender*/) {
    if (auto* navigation = Application::EntryPointBase::NavigationController) {
        navigation->GoBack(NavigationArgs{}, EffectiveLoadType());
    }
}

}  // namespace QuillfernLib::Pages
