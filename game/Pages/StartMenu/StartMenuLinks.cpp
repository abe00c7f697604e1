// The start menu's controls that lead out of the game. Each way out acts only after the hold of the
// child lock; the next-step button only opens the next-step page, whose own button is locked.
#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/ChildLock/Widgets/UIButtonLockable.h"
#include "QuillfernLib/Pages/Buttons/UIButtonSimpleBase.h"
#include "QuillfernLib/Pages/Widgets/UIButtonNavigateTo.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "game/Pages/StartMenu/StartMenuPage.h"

namespace game {

using QuillfernLib::Application::EntryPointBase;

void StartMenuPage::SetUpExternalLinks() {
    _nativePlugin = &_nativePluginFactory.GetNativePlugin();
    if (auto* rate = RateThisApp.Get()) {
        if (auto* button = rate->GetComponent<QuillfernLib::Pages::UIButtonSimpleBase>()) {
            _subscriptions += button->Click.Subscribe(
                [this](QuillfernLib::Pages::UIButtonSimpleBase&) { _nativePlugin->RateThisApp(); });
        }
    }
    if (auto* next = NextStepButton.Get()) {
        const engine::RuntimePlatform platform = engine::Application::platform();
        next->SetActive(platform != engine::RuntimePlatform::Android &&
                        platform != engine::RuntimePlatform::IPhonePlayer);
    }
    const auto* entry = EntryPointBase::Current;
    if (entry && !entry->ShowExternalLinks) {
        for (const auto& link : ExternalLinks) {
            if (auto* object = link.Get()) object->SetActive(false);
        }
    }
}

void StartMenuPage::SetUpMoreGamesButton() {
    engine::SceneObject* moreGames = MoreGames.Get();
    if (!moreGames) return;
    // The scene may make it a way to the more-games page; here it leads to the maker's page instead.
    if (auto* navigate = moreGames->GetComponent<QuillfernLib::Pages::UIButtonNavigateTo>()) {
        engine::DestroyImmediate(navigate);
    }
    auto& lockable = moreGames->AddComponent<QuillfernLib::ChildLock::UIButtonLockable>();
    if (const auto* entry = EntryPointBase::Current) lockable.ChildLockTemplate = entry->ChildLockTemplate;
    lockable.UseChildLock = true;
    _subscriptions += lockable.Click.Subscribe(
        [this](QuillfernLib::Pages::UIButtonSimpleBase&) { _nativePlugin->ShowPublisherApps(); });
}

}  // namespace game
