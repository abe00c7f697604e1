#pragma once
// Scales the strip of rooms uniformly so that the part of a room where toys stand (ContentSize, in
// the room picture's pixels around its middle) fits the screen between the two columns kept for the
// corner buttons at its sides, on every shape of screen. The room pictures are larger than that part
// and fill the rest. Applied every frame, so it follows a screen that changes size.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

class RoomsFit : public engine::Component {
  public:
    engine::Vector2 ContentSize{1120.0f, 800.0f};
    // Kept free at the left and right (x) and at the top and bottom (y), in pixels of the corner
    // buttons' reference screen, scaled as those buttons are.
    engine::Vector2 ReservedMargin{66.0f, 10.0f};
    engine::Vector2 StandardScreenSizes{648.0f, 388.0f};

    // The scale that fits the content on the current screen.
    float FitScale() const;

    const engine::FieldTable& Fields() const override;

  protected:
    void Start() override { Apply(); }
    void Update() override { Apply(); }

  private:
    void Apply();
};

}  // namespace game
