#pragma once

#include "QuillfernLib/Animations/EasingFunction/EasingFunctionBase.h"

namespace QuillfernLib::Animations {

// Four parabolic hops of shrinking height: f(t) = 1 - b(1 - t). EaseIn bounces at the start, EaseOut
// at the end.
class BounceEase : public EasingFunctionBase {
  public:
    BounceEase() = default;
    explicit BounceEase(Animations::EasingMode mode) : EasingFunctionBase(mode) {}

  protected:
    float Function(float timeProgress) const override;
};

}  // namespace QuillfernLib::Animations
