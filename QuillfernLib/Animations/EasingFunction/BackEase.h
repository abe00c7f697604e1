#pragma once

#include "QuillfernLib/Animations/EasingFunction/EasingFunctionBase.h"

namespace QuillfernLib::Animations {

// f(t) = t^2 ((Amplitude + 1) t - Amplitude): dips below 0 before rising, so EaseIn pulls back first
// and EaseOut overshoots 1 before settling. A larger Amplitude swings further.
class BackEase : public EasingFunctionBase {
  public:
    BackEase() = default;
    explicit BackEase(Animations::EasingMode mode, float amplitude = 1.70158f)
        : EasingFunctionBase(mode), Amplitude(amplitude) {}

    float Amplitude = 1.70158f;

  protected:
    float Function(float timeProgress) const override;
};

}  // namespace QuillfernLib::Animations
