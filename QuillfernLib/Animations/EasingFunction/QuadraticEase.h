/*
 * Supplies a quadratic shape to the easing base; in EaseOut mode the base turns it into 1 - (1 -
 * p)^2.
 */
#pragma once

#include "QuillfernLib/Animations/EasingFunction/EasingFunctionBase.h"

namespace QuillfernLib::Animations {

// f(t) = t^2.
class QuadraticEase : public EasingFunctionBase {
  public:
    QuadraticEase() = default;
    explicit QuadraticEase(Animations::EasingMode mode) : EasingFunctionBase(mode) {}

  protected:
    float Function(float timeProgress) const override;
};

}  // namespace QuillfernLib::Animations
