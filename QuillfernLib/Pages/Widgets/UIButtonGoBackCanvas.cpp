/*
 * Sends GoBack with the LoadingPage type fixed, so LoadTypy and LoadTypyDefault have no effect on
 * a pointer-click.
 */
#include "QuillfernLib/Pages/Widgets/UIButtonGoBackCanvas.h"

#include "QuillfernLib/Application/Context/EntryPointContext.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"

namespace QuillfernLib::Pages {

void UIButtonGoBackCanvas::OnPointerClick() {
    if (auto* navigation = Application::EntryPointContext::NavigationController) {
        navigation->GoBack(NavigationArgs{}, Application::LoadPage::LoadingPage);
    }
}

}  // namespace QuillfernLib::Pages
