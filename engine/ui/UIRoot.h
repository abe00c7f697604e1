#pragma once
// The top of a UI hierarchy: scales its object by 2 / Screen height, so that one widget unit below it
// is one logical pixel and the screen spans world y -1..1 (through a size-1 camera).

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class UIRoot : public Component {
  public:
    UIRoot();
    ~UIRoot() override;

    // The logical screen height the UI is laid out for.
    static int ActiveHeight();
    // Sets the scale now (it is also set when the root wakes, every frame, and before every draw).
    void UpdateScale();
    static void UpdateAllScales();

  protected:
    void Awake() override { UpdateScale(); }
    void Update() override { UpdateScale(); }
};

}  // namespace engine
