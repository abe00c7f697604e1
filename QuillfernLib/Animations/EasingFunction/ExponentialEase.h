#pragma once

#include "QuillfernLib/Animations/EasingFunction/EasingFunctionBase.h"

namespace QuillfernLib::Animations {

// f(t) = 2^(10 (t - 1)), and exactly 0 at t = 0 (the formula alone gives 2^-10 there).
class ExponentialEase : public EasingFunctionBase {
  public:
    ExponentialEase() = default;
    explicit ExponentialEase(Animations::EasingMode mode) : EasingFunctionBase(mode) {}

  protected:
    float Function(float timeProgress) const override;
};

}  // namespace QuillfernLib::Animations
