/*
 * Interpolates a three-component vector along a straight line, all components sharing one eased
 * progress.
 */
#pragma once

#include "QuillfernLib/Animations/ValueAnimation.h"
#include "engine/math/Math.h"

namespace QuillfernLib::Animations {

class Vector3Animation : public ValueAnimation<engine::Vector3, Vector3Animation> {
  public:
    // Must run before ValueAt, which relies on the cached span.
    void Prepare() { _deltaValue = To - From; }
    engine::Vector3 ValueAt(float eased) const { return From + _deltaValue * eased; }

  private:
    engine::Vector3 _deltaValue{0.0f};
};

}  // namespace QuillfernLib::Animations
