#pragma once
// An activity button of the game selection: on its first frame it makes sure its object carries a
// navigate-to button aimed at TargetGamePage. The tap then opens the activity with that button's load
// type; its child lock stays off unless the scene switches it on.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace QuillfernLib::Pages {
class PageBase;
}

namespace game {

class MenuButtonLockable : public engine::Component {
  public:
    engine::Handle<QuillfernLib::Pages::PageBase> TargetGamePage;

    const engine::FieldTable& Fields() const override;

  protected:
    void Start() override;
};

}  // namespace game
