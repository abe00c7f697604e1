/*
 * Interpolates a four-component vector by adding the eased share of a cached span to From.
 */
#pragma once

#include "QuillfernLib/Animations/ValueAnimation.h"
#include "engine/math/Math.h"

namespace QuillfernLib::Animations {

class Vector4Animation : public ValueAnimation<engine::Vector4, Vector4Animation> {
  public:
    // InitAnimation calls this; changing From or To mid-run leaves the span stale.
    void Prepare() { _deltaValue = To - From; }
    engine::Vector4 ValueAt(float eased) const { return From + _deltaValue * eased; }

  private:
    engine::Vector4 _deltaValue{0.0f};
};

}  // namespace QuillfernLib::Animations
