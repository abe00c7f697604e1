/*
 * Interpolates a two-component vector along a straight line between its ends.
 */
#pragma once

#include "QuillfernLib/Animations/ValueAnimation.h"
#include "engine/math/Math.h"

namespace QuillfernLib::Animations {

class Vector2Animation : public ValueAnimation<engine::Vector2, Vector2Animation> {
  public:
    // Runs again after an auto-reverse swap, so the span follows the new direction.
    void Prepare() { _deltaValue = To - From; }
    engine::Vector2 ValueAt(float eased) const { return From + _deltaValue * eased; }

  private:
    engine::Vector2 _deltaValue{0.0f};
};

}  // namespace QuillfernLib::Animations
