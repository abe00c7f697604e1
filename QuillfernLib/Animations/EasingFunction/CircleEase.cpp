/*
 * Evaluates the quarter circle: t = 0.6 gives 1 - sqrt(0.64) = 0.2.
 */
#include "QuillfernLib/Animations/EasingFunction/CircleEase.h"

#include <cmath>

namespace QuillfernLib::Animations {

float CircleEase::Function(float timeProgress) const {
    return 1.0f - std::sqrt(1.0f - timeProgress * timeProgress);
}

}  // namespace QuillfernLib::Animations
