/*
 * Takes the fifth power by plain multiplication, so 0.5 gives 0.03125 under EaseIn.
 */
#include "QuillfernLib/Animations/EasingFunction/QuinticEase.h"

namespace QuillfernLib::Animations {

float QuinticEase::Function(float timeProgress) const {
    return timeProgress * timeProgress * timeProgress * timeProgress * timeProgress;
}

}  // namespace QuillfernLib::Animations
