/*
 * Raises 2 to the scaled progress: t = 0.5 gives 2^-5 = 0.03125, and exactly 0 bypasses the
 * formula.
 */
#include "QuillfernLib/Animations/EasingFunction/ExponentialEase.h"

#include "QuillfernLib/Animations/EasingFunction/EasingMath.h"

namespace QuillfernLib::Animations {

float ExponentialEase::Function(float timeProgress) const {
    if (timeProgress == 0.0f) return 0.0f;
    return detail::Pow(2.0f, 10.0f * (timeProgress - 1.0f));
}

}  // namespace QuillfernLib::Animations
