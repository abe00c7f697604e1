/*
 * Passes progress through; every mode then yields p, up to rounding.
 */
#include "QuillfernLib/Animations/EasingFunction/Linear.h"

namespace QuillfernLib::Animations {

float Linear::Function(float timeProgress) const {
    return timeProgress;
}

}  // namespace QuillfernLib::Animations
