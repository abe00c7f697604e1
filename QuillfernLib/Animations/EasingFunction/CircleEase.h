#pragma once

#include "QuillfernLib/Animations/EasingFunction/EasingFunctionBase.h"

namespace QuillfernLib::Animations {

// f(t) = 1 - sqrt(1 - t^2): a quarter circle. Outside -1..1 the root is NaN.
class CircleEase : public EasingFunctionBase {
  public:
    CircleEase() = default;
    explicit CircleEase(Animations::EasingMode mode) : EasingFunctionBase(mode) {}

  protected:
    float Function(float timeProgress) const override;
};

}  // namespace QuillfernLib::Animations
