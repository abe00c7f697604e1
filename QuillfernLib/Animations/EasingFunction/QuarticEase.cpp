/*
 * Takes the fourth power by plain multiplication, so 0.5 gives 0.0625.
 */
#include "QuillfernLib/Animations/EasingFunction/QuarticEase.h"

namespace QuillfernLib::Animations {

float QuarticEase::Function(float timeProgress) const {
    return timeProgress * timeProgress * timeProgress * timeProgress;
}

}  // namespace QuillfernLib::Animations
