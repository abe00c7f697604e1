#pragma once
// Stacks its children in a column (downwards) or a row (rightwards) by the sizes of their box
// colliders, the first one centred on the list's origin. Children without a collider are skipped.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

namespace QuillfernLib::Layout {

class UIList : public engine::Component {
  public:
    enum class Arrangement { Horizontal = 0, Vertical = 1 };

    Arrangement arrangement = Arrangement::Vertical;
    // Kept for the scenes; the layout is always immediate.
    bool animateSmoothly = false;
    // Children in name order instead of child order.
    bool sorted = false;
    bool hideInactive = true;
    bool mStarted = false;
    // Set to lay the children out again on the next frame.
    bool Reposition = false;
    bool RunOnlyOnce = true;

    // Lays the children out now (before the first frame it only asks for it).
    void OnReposition();
    static bool SortByName(const engine::SceneObject* a, const engine::SceneObject* b);

    const engine::FieldTable& Fields() const override;

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace QuillfernLib::Layout
