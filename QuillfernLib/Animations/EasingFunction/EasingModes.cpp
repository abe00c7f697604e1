/*
 * Applies a shape directly, mirrored, or split at p = 0.5, where each half is stretched to a full
 * run of the shape.
 */
#include "QuillfernLib/Animations/EasingFunction/EasingModes.h"

namespace QuillfernLib::Animations {

float EasingModes::EaseIn(float timeProgress, ShapeFunction function) {
    return function(timeProgress);
}

float EasingModes::EaseOut(float timeProgress, ShapeFunction function) {
    return 1.0f - function(1.0f - timeProgress);
}

float EasingModes::EaseInOut(float timeProgress, ShapeFunction function) {
    if (timeProgress < 0.5f) return function(2.0f * timeProgress) * 0.5f;
    // With f(t) = t^2 and p = 0.75 the shape receives 0.5, giving (1 - 0.25) * 0.5 + 0.5 = 0.875.
    return (1.0f - function(1.0f - (timeProgress - 0.5f) * 2.0f)) * 0.5f + 0.5f;
}

float EasingModes::EaseOutIn(float timeProgress, ShapeFunction function) {
    if (timeProgress < 0.5f) return (1.0f - function(1.0f - 2.0f * timeProgress)) * 0.5f;
    return function((timeProgress - 0.5f) * 2.0f) * 0.5f + 0.5f;
}

}  // namespace QuillfernLib::Animations
