#pragma once
// The entry point bound to the widget toolkit: knows the start page, creates the concrete navigation
// controller and the toolkit's buttons.

#include "QuillfernLib/Application/EntryPointBase.h"

namespace QuillfernLib::Application {

class ApplicationBase : public EntryPointBase {
  public:
    // The page shown first: one of the pages under the entry point's object.
    engine::Handle<Pages::PageBase> StartPage;

    Pages::UIButtonSimpleBase* CreateUiButtonSimple(engine::SceneObject& obj) override;
    ChildLock::UIButtonLockableBase* CreateUiButtonLockable(engine::SceneObject& obj) override;
    Pages::NavigationControllerBase* InitNavigationController() override;
    void SetStartPage(engine::SceneObject& page) override;
    void OnAppStarted() override;

  protected:
    void Start() override;

  private:
    engine::Subscription _startPageLoaded;
};

}  // namespace QuillfernLib::Application
