#pragma once
// A strip item of the widget toolkit: the UI camera reports drags and presses on its box collider,
// and its width is the collider's.

#include "QuillfernLib/Strip/StripItemBase.h"
#include "engine/core/Handle.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/IUIEventHandler.h"

namespace QuillfernLib::Strip {

class StripItem : public StripItemBase, public engine::IUIEventHandler {
  public:
    // The collider that gives the width; the object's own when not set.
    engine::Handle<engine::BoxCollider> Collider;

    float Width() const override;
    void OnDrag(engine::Vector2 delta) override;
    void OnPress(bool isDown) override;

  private:
    const engine::BoxCollider* WidthCollider() const;
};

}  // namespace QuillfernLib::Strip
