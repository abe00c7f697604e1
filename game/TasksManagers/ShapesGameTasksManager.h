#pragma once
// The task manager of standalone play: the activity's navigation buttons stay as the scene made them,
// and a finished activity leads to the rewards room, which then offers the page's next activity.

#include "QuillfernLib/Vantorra/TasksManagerBase.h"

namespace game {

class ShapesGameTasksManager : public QuillfernLib::Vantorra::TasksManagerBase {
  public:
    // Opens the activity page's RewardsPage with RewardsPageNavigationArgs(NextGame, false). Logs an
    // error and stays when the page is not an activity page or has no rewards page.
    void OnGameFinish() override;
};

}  // namespace game
