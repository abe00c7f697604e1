/*
 * Squares the progress by plain multiplication, so 0.5 gives 0.25.
 */
#include "QuillfernLib/Animations/EasingFunction/QuadraticEase.h"

namespace QuillfernLib::Animations {

float QuadraticEase::Function(float timeProgress) const {
    return timeProgress * timeProgress;
}

}  // namespace QuillfernLib::Animations
