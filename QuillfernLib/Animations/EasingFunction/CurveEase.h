#pragma once

#include "QuillfernLib/Animations/EasingFunction/EasingFunctionBase.h"
#include "engine/math/AnimationCurve.h"

#include <utility>

namespace QuillfernLib::Animations {

// f(t) = Curve evaluated at t. The curve is scene data; whatever it does outside 0..1 in value comes
// through unclamped. An empty curve maps everything to 0 (the animation holds its start value).
class CurveEase : public EasingFunctionBase {
  public:
    CurveEase() = default;
    explicit CurveEase(engine::AnimationCurve curve) : Curve(std::move(curve)) {}
    CurveEase(Animations::EasingMode mode, engine::AnimationCurve curve)
        : EasingFunctionBase(mode), Curve(std::move(curve)) {}

    engine::AnimationCurve Curve;

  protected:
    float Function(float timeProgress) const override;
};

}  // namespace QuillfernLib::Animations
