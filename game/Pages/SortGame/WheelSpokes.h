#pragma once
// Turns the wheel's picture with its cabins, so that the spokes keep pointing at the cabins while
// the wheel turns. The picture is not a child of the wheel (the wheel's own object holds only its
// cabins), so it follows the first cabin's angle every frame.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class FerrisWheel;

class WheelSpokes : public engine::Component {
  public:
    engine::Handle<game::FerrisWheel> FerrisWheel;
    // The picture's rotation (degrees) while the first cabin hangs at the bottom.
    float BaseAngle = 0.0f;

  protected:
    void Update() override;
};

}  // namespace game
