#pragma once
// A debugging panel for the rewards room: Plus and Minus change the stored count (shown in Label),
// Show opens the room as a finished activity would, offering NextGame.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class UILabel;
}
namespace QuillfernLib::Pages {
class PageBase;
class UIButtonSimpleBase;
}  // namespace QuillfernLib::Pages

namespace game {

class DebugRewards : public engine::Component {
  public:
    engine::Handle<QuillfernLib::Pages::UIButtonSimpleBase> Plus;
    engine::Handle<QuillfernLib::Pages::UIButtonSimpleBase> Minus;
    engine::Handle<QuillfernLib::Pages::UIButtonSimpleBase> Show;
    engine::Handle<engine::UILabel> Label;
    engine::Handle<QuillfernLib::Pages::PageBase> RewardsPage;
    engine::Handle<QuillfernLib::Pages::PageBase> NextGame;

    const engine::FieldTable& Fields() const override;

  protected:
    void Start() override;

  private:
    void ChangeCount(int delta);
    engine::Subscriptions _subscriptions;
};

}  // namespace game
