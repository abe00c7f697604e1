/*
 * Cubes the progress by plain multiplication, so 0.5 gives 0.125.
 */
#include "QuillfernLib/Animations/EasingFunction/CubicEase.h"

namespace QuillfernLib::Animations {

float CubicEase::Function(float timeProgress) const {
    return timeProgress * timeProgress * timeProgress;
}

}  // namespace QuillfernLib::Animations
