#pragma once
// Goes back one page (or closes the page's newest pop-up), with its own load type.

#include "QuillfernLib/Pages/Widgets/UIButtonNavigationBase.h"

namespace QuillfernLib::Pages {

class UIButtonGoBack : public UIButtonNavigationBase {
  protected:
    void Start() override;

  private:
    void OnButtonClick(UIButtonSimpleBase& sender);
};

}  // namespace QuillfernLib::Pages
