/*
 * Raises progress to the set power; negative progress with a fractional power gives NaN.
 */
#include "QuillfernLib/Animations/EasingFunction/PowerEase.h"

#include "QuillfernLib/Animations/EasingFunction/EasingMath.h"

namespace QuillfernLib::Animations {

float PowerEase::Function(float timeProgress) const {
    return detail::Pow(timeProgress, _power);
}

}  // namespace QuillfernLib::Animations
