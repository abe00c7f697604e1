#pragma once
// A button that clicks on the widget toolkit's click notification.

#include "QuillfernLib/Pages/Buttons/UIButtonSimpleBase.h"
#include "engine/ui/IUIEventHandler.h"

namespace QuillfernLib::Pages {

class UIButtonSimple : public UIButtonSimpleBase, public engine::IUIEventHandler {
  public:
    void OnClick() override { HandleUsersAction(); }
};

}  // namespace QuillfernLib::Pages
