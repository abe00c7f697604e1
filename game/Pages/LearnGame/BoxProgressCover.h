#pragma once
// How a box shows its transformation: the cover (the box's Progress widget, hanging from its top
// edge) shrinks upwards, the shape picture is drawn only where the cover still is and the object
// picture only where it has gone, with a scan line at the cover's edge. Both pictures share one
// square place (Centre, Size, in the box's units); the cover's top edge is at or above its top.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine {
class UITexture;
class UIWidget;
}  // namespace engine

namespace game {

class BoxProgressCover : public engine::Component {
  public:
    engine::Handle<engine::UIWidget> Cover;
    engine::Handle<engine::UITexture> Covered;
    engine::Handle<engine::UITexture> Uncovered;
    engine::Handle<engine::UITexture> ScanLine;
    engine::Vector2 Centre{0.0f, 0.0f};
    float Size = 100.0f;

    // The part of the pictures' height (0..1, from the top) that the cover hides now.
    float CoveredFraction() const;

  protected:
    void Update() override;
};

}  // namespace game
