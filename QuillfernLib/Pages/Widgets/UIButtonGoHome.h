#pragma once
// Goes straight to the start page, leaving it the only page on the back stack.

#include "QuillfernLib/Pages/Widgets/UIButtonNavigationBase.h"

namespace QuillfernLib::Pages {

class UIButtonGoHome : public UIButtonNavigationBase {
  protected:
    void Start() override;

  private:
    void OnButtonClick(UIButtonSimpleBase& sender);
};

}  // namespace QuillfernLib::Pages
