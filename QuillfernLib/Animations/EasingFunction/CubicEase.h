/*
 * Supplies a cubic shape to the easing base, which applies the mode around it; default
 * construction leaves the mode at EaseIn.
 */
#pragma once

#include "QuillfernLib/Animations/EasingFunction/EasingFunctionBase.h"

namespace QuillfernLib::Animations {

// f(t) = t^3.
class CubicEase : public EasingFunctionBase {
  public:
    CubicEase() = default;
    explicit CubicEase(Animations::EasingMode mode) : EasingFunctionBase(mode) {}

  protected:
    float Function(float timeProgress) const override;
};

}  // namespace QuillfernLib::Animations
