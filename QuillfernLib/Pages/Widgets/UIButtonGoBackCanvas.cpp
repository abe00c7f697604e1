#include "QuillfernLib/Pages/Widgets/UIButtonGoBackCanvas.h"

#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"

namespace QuillfernLib::Pages {

void UIButtonGoBackCanvas::OnPointerClick() {
    if (auto* navigation = Application::EntryPointBase::NavigationController) {
        navigation->GoBack(NavigationArgs{}, Application::LoadPage::LoadingPage);
    }
}

}  // namespace QuillfernLib::Pages
