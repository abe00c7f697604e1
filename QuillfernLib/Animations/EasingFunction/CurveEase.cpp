/*
 * Delegates the shape to the stored curve, evaluated at the given progress.
 */
#include "QuillfernLib/Animations/EasingFunction/CurveEase.h"

namespace QuillfernLib::Animations {

float CurveEase::Function(float timeProgress) const {
    return Curve.Evaluate(timeProgress);
}

}  // namespace QuillfernLib::Animations
