#pragma once
// The arguments with which a finished activity opens the rewards room: the activity that the room's
// next-game button leads to. They travel by value inside the navigation arguments:
//   if (auto* args = std::any_cast<RewardsPageNavigationArgs>(&arg)) ...

#include "engine/core/Handle.h"

namespace QuillfernLib::Pages {
class PageBase;
}

namespace game {

class RewardsPageNavigationArgs {
  public:
    RewardsPageNavigationArgs(engine::Handle<QuillfernLib::Pages::PageBase> nextGame, bool isBackNavigation)
        : NextPage(nextGame), IsBackNavigation(isBackNavigation) {}

    engine::Handle<QuillfernLib::Pages::PageBase> NextPage;
    bool IsBackNavigation = false;
};

}  // namespace game
