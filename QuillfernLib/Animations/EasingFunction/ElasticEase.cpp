/*
 * Evaluates the decaying sine, taking sine and power through the double-precision helpers.
 */
#include "QuillfernLib/Animations/EasingFunction/ElasticEase.h"

#include "QuillfernLib/Animations/EasingFunction/EasingMath.h"

namespace QuillfernLib::Animations {

float ElasticEase::Function(float timeProgress) const {
    // Pins the end value so it does not depend on rounding.
    if (timeProgress == 1.0f) return 1.0f;
    const float u = timeProgress - 1.0f;
    return detail::Sin((u - 0.075f) * -6.2831855f / 0.3f) * detail::Pow(2.0f, 10.0f * u);
}

}  // namespace QuillfernLib::Animations
