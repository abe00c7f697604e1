#pragma once
// A button: raises Click with itself as sender. How it is triggered is up to the subclass.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace QuillfernLib::Pages {

class UIButtonSimpleBase : public engine::Component {
  public:
    engine::Event<UIButtonSimpleBase, UIButtonSimpleBase&> Click;

    virtual void HandleUsersAction() { Click.Invoke(*this); }

  protected:
    void OnDisable() override {}
};

}  // namespace QuillfernLib::Pages
