/*
 * Evaluates the back cubic: at t = 0.5 the default Amplitude gives about -0.088.
 */
#include "QuillfernLib/Animations/EasingFunction/BackEase.h"

namespace QuillfernLib::Animations {

float BackEase::Function(float timeProgress) const {
    return timeProgress * timeProgress * ((Amplitude + 1.0f) * timeProgress - Amplitude);
}

}  // namespace QuillfernLib::Animations
