/*
 * Sends the player from a finished activity to the rewards page, reading both that page and the
 * next game from the current page through IRewardsRoute. Each failed check logs an error and
 * returns before any navigation starts.
 */
#include "game/TasksManagers/ShapesGameTasksManager.h"

#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"
#include "QuillfernLib/Pages/PageBase.h"
#include "engine/core/Log.h"
#include "game/TasksManagers/IRewardsRoute.h"
#include "game/TasksManagers/RewardsPageNavigationArgs.h"

namespace game {

using QuillfernLib::Application::EntryPointBase;

void ShapesGameTasksManager::OnGameFinish() {
    // The pointer form of dynamic_cast yields null instead of throwing, for a null page as well as
    // for one without IRewardsRoute.
    const auto* page = dynamic_cast<const IRewardsRoute*>(PageBase.Get());
    if (!page) {
        engine::Log::Error("ShapesGameTasksManager.OnGameFinish: the page is not a game page");
        return;
    }
    QuillfernLib::Pages::PageBase* rewards = page->RewardsPageOfRoute().Get();
    auto* navigation = EntryPointBase::NavigationController;
    if (!rewards || !navigation) {
        engine::Log::Error("ShapesGameTasksManager.OnGameFinish: no rewards page to go to");
        return;
    }
    navigation->NavitageTo(rewards, QuillfernLib::Pages::NavigationArgs(
                                        RewardsPageNavigationArgs(page->NextGameOfRoute(), false)));
}

}  // namespace game
