#pragma once
// Goes forward to the page on TargetPanel.

#include "QuillfernLib/Pages/Widgets/UIButtonNavigationBase.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
}

namespace QuillfernLib::Pages {

class PageBase;

class UIButtonNavigateTo : public UIButtonNavigationBase {
  public:
    // The page to go to (its scene object).
    engine::Handle<engine::SceneObject> TargetPanel;

    const engine::FieldTable& Fields() const override;

  protected:
    void Start() override;

  private:
    void OnButtonClick(UIButtonSimpleBase& sender);

    engine::Handle<PageBase> _pageBase;
};

}  // namespace QuillfernLib::Pages
