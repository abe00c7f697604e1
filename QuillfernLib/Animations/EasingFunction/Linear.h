/*
 * Provides the identity ease that SimpleAnimationBase installs by default, so an animation given
 * no other ease runs at constant speed.
 */
#pragma once

#include "QuillfernLib/Animations/EasingFunction/EasingFunctionBase.h"

namespace QuillfernLib::Animations {

// f(t) = t: progress unchanged.
class Linear : public EasingFunctionBase {
  public:
    Linear() = default;
    explicit Linear(Animations::EasingMode mode) : EasingFunctionBase(mode) {}

  protected:
    float Function(float timeProgress) const override;
};

}  // namespace QuillfernLib::Animations
