/*
 * Supplies a fourth-power shape to the easing base; the higher exponent keeps EaseIn nearer 0 for
 * longer than the cubic does.
 */
#pragma once

#include "QuillfernLib/Animations/EasingFunction/EasingFunctionBase.h"

namespace QuillfernLib::Animations {

// f(t) = t^4.
class QuarticEase : public EasingFunctionBase {
  public:
    QuarticEase() = default;
    explicit QuarticEase(Animations::EasingMode mode) : EasingFunctionBase(mode) {}

  protected:
    float Function(float timeProgress) const override;
};

}  // namespace QuillfernLib::Animations
