#pragma once
// What the standalone task manager reads of the activity page it runs: the rewards room a finished
// activity opens and the activity that room offers next. The activity pages implement it, so the
// managers stay below the pages that hold them.

#include "engine/core/Handle.h"

namespace QuillfernLib::Pages {
class PageBase;
}

namespace game {

class IRewardsRoute {
  public:
    virtual ~IRewardsRoute() = default;
    virtual engine::Handle<QuillfernLib::Pages::PageBase> RewardsPageOfRoute() const = 0;
    virtual engine::Handle<QuillfernLib::Pages::PageBase> NextGameOfRoute() const = 0;
};

}  // namespace game
