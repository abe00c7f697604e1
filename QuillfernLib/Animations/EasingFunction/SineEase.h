#pragma once

#include "QuillfernLib/Animations/EasingFunction/EasingFunctionBase.h"

namespace QuillfernLib::Animations {

// f(t) = 1 - cos(t * pi/2): a quarter cosine wave.
class SineEase : public EasingFunctionBase {
  public:
    SineEase() = default;
    explicit SineEase(Animations::EasingMode mode) : EasingFunctionBase(mode) {}

  protected:
    float Function(float timeProgress) const override;
};

}  // namespace QuillfernLib::Animations
