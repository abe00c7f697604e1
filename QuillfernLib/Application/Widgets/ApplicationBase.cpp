/*
 * Connects the generic start sequence to the concrete toolkit classes. Start runs the base
 * sequence, which calls back into InitNavigationController, and then chooses what triggers
 * OnAppStarted. With a splash screen the base's hide subscription does it; without one, the start
 * page's loaded event does.
 */
#include "QuillfernLib/Application/Widgets/ApplicationBase.h"

#include "QuillfernLib/ChildLock/Widgets/UIButtonLockable.h"
#include "QuillfernLib/Pages/Buttons/Widgets/UIButtonSimple.h"
#include "QuillfernLib/Pages/PageBase.h"
#include "QuillfernLib/Pages/Widgets/NavigationController.h"
#include "QuillfernLib/Popup/Notifications/NotifyManager.h"
#include "QuillfernLib/Promotions/PromotionsHelper.h"
#include "engine/core/Log.h"

namespace QuillfernLib::Application {

Pages::UIButtonSimpleBase* ApplicationBase::CreateUiButtonSimple(engine::SceneObject& obj) {
    return &obj.AddComponent<Pages::UIButtonSimple>();
}

ChildLock::UIButtonLockableBase* ApplicationBase::CreateUiButtonLockable(engine::SceneObject& obj) {
    return &obj.AddComponent<ChildLock::UIButtonLockable>();
}

Pages::NavigationControllerBase* ApplicationBase::InitNavigationController() {
    // StartPage is read at this moment, so SetStartPage must have run before Start; a later change
    // does not reach this controller through this call.
    InstallNavigationController(std::make_unique<Pages::NavigationController>(StartPage.Get()));
    return NavigationController;
}

void ApplicationBase::SetStartPage(engine::SceneObject& page) {
    StartPage = engine::Handle<Pages::PageBase>(page.GetComponent<Pages::PageBase>());
}

void ApplicationBase::Start() {
    // Set before the base Start, which creates the navigation controller, so the hook is in place
    // by then.
    Pages::NavigationControl::PreparePromotion = &Promotions::PromotionsHelper::PreparePromotion;
    EntryPointBase::Start();
    if (!ShowSplashScreen) {
        // Kept while the application lives: every later arrival of the start page runs OnAppStarted again.
        if (auto* start = StartPage.Get())
            _startPageLoaded =
                start->OnPageLoaded.Subscribe([this](Pages::NavigationControl&) { OnAppStarted(); });
    }
}

void ApplicationBase::OnAppStarted() {
    EntryPointBase::OnAppStarted();
    // Pop-ups come after the base has run the start page and AppStarted.
    if (InitAppNotifyManager) InitAppNotifyManager->ShowPopUps(true);
}

}  // namespace QuillfernLib::Application
