#pragma once
// Slides chosen objects between their scene positions and a second position as the screen gets wider
// than DefaultScreenRatio: screens up to DefaultScreenRatio keep the scene's layout, from
// MaxScreenRatio on the objects stand at their MaxLocalPosition, and in between they are interpolated.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
}

namespace QuillfernLib::Layout {

struct MoveRule {
    // Taken from the object when the manager is created.
    engine::Vector3 DefaultLocalPosition{0.0f};
    engine::Vector3 MaxLocalPosition{0.0f};
    engine::Handle<engine::Transform> ObjectToMove;
};

class ScreenRatioManager : public engine::Component {
  public:
    float DefaultScreenRatio = 2.05f;
    float MaxScreenRatio = 2.165f;
    std::vector<MoveRule> MoveRules;

    // Places every rule's object for the current screen (only while the application plays).
    void UpdatePositions();

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;
};

}  // namespace QuillfernLib::Layout
