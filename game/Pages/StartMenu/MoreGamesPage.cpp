/*
 * Start adds a child made from the entry point's template and keeps a handle to the list view
 * inside it. The two navigation overrides then switch that view on and off for custom loading,
 * each after the base class has done its part. They do nothing while the handle is empty, as it is
 * before Start has run.
 */
#include "game/Pages/StartMenu/MoreGamesPage.h"

#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/MoreGames/Widgets/UIMoreGames.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"
#include "QuillfernLib/StandardClassesExtended/SceneObjectExtendetMethods.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"

namespace game {

using QuillfernLib::Application::EntryPointBase;
using QuillfernLib::MoreGames::UIMoreGames;

void MoreGamesPage::Start() {
    PageBase::Start();
    const auto* entry = EntryPointBase::Current;
    engine::SceneObject* list =
        entry ? QuillfernLib::StandardClassesExtended::SceneObjectExtendetMethods::AddChild(
                    &GetSceneObject(), entry->MoreGamesTemplate.get())
              : nullptr;
    UIMoreGames* view = list ? list->GetComponentInChildren<UIMoreGames>(true) : nullptr;
    // A missing entry point ends here too, with the same message, because list is then null.
    if (!view) {
        engine::Log::Error("MoreGamesPage: the more-games template has no UIMoreGames.");
        return;
    }
    _uiMoreGames = engine::Handle<UIMoreGames>(view);
    view->Init(true);
}

void MoreGamesPage::OnEscape() {
    const auto* entry = EntryPointBase::Current;
    auto* navigation = EntryPointBase::NavigationController;
    // Escape is ignored unless the entry point allows it.
    if (!entry || !navigation || !entry->BackNavigationByEscape) return;
    navigation->GoBack(QuillfernLib::Pages::NavigationArgs{},
                       QuillfernLib::Application::LoadPage::LoadingPage);
}

void MoreGamesPage::OnNavigatedToCompleted() {
    PageBase::OnNavigatedToCompleted();
    if (auto* view = _uiMoreGames.Get()) view->EnableForCustomLoading();
}

void MoreGamesPage::OnNavigatedFrom() {
    PageBase::OnNavigatedFrom();
    if (auto* view = _uiMoreGames.Get()) view->DisableForCustomLoading();
}

}  // namespace game
