/*
 * Supplies a fifth-power shape to the easing base; being odd, it turns negative for progress below
 * 0, unlike the fourth power.
 */
#pragma once

#include "QuillfernLib/Animations/EasingFunction/EasingFunctionBase.h"

namespace QuillfernLib::Animations {

// f(t) = t^5.
class QuinticEase : public EasingFunctionBase {
  public:
    QuinticEase() = default;
    explicit QuinticEase(Animations::EasingMode mode) : EasingFunctionBase(mode) {}

  protected:
    float Function(float timeProgress) const override;
};

}  // namespace QuillfernLib::Animations
