#pragma once

#include "QuillfernLib/Animations/EasingFunction/EasingFunctionBase.h"

namespace QuillfernLib::Animations {

// A decaying sine: f(t) = sin((u - 0.075) * -2pi / 0.3) * 2^(10 u) with u = t - 1, and exactly 1 at
// t = 1. At t = 0 it is about -0.0005, not 0, and it swings outside 0..1 on the way.
class ElasticEase : public EasingFunctionBase {
  public:
    ElasticEase() = default;
    explicit ElasticEase(Animations::EasingMode mode) : EasingFunctionBase(mode) {}

  protected:
    float Function(float timeProgress) const override;
};

}  // namespace QuillfernLib::Animations
