/*
 * Scales progress to a quarter turn before the cosine: t = 0.5 gives about 0.293.
 */
#include "QuillfernLib/Animations/EasingFunction/SineEase.h"

#include "QuillfernLib/Animations/EasingFunction/EasingMath.h"

namespace QuillfernLib::Animations {

float SineEase::Function(float timeProgress) const {
    return 1.0f - detail::Cos(timeProgress * 1.5707964f);
}

}  // namespace QuillfernLib::Animations
