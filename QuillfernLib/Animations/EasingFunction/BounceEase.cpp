#include "QuillfernLib/Animations/EasingFunction/BounceEase.h"

namespace QuillfernLib::Animations {

namespace {

// Hops that end at u = 4/11, 8/11, 10/11 and 1, each a parabola of the same curvature.
float Bounce(float u) {
    constexpr float k = 7.5625f;
    if (u < 0.36363637f) return k * (u * u);
    if (u < 0.72727275f) {
        const float d = u - 0.54545456f;
        return k * (d * d) + 0.75f;
    }
    // Against 10/11 in double. No float lies between 10/11 and its float rounding, so this splits the
    // floats exactly where a float comparison would.
    if (static_cast<double>(u) < 0.9090909090909091) {
        const float d = u - 0.8181818f;
        return k * (d * d) + 0.9375f;
    }
    const float d = u - 0.95454544f;
    return k * (d * d) + 0.984375f;
}

}  // namespace

float BounceEase::Function(float timeProgress) const {
    return 1.0f - Bounce(1.0f - timeProgress);
}

}  // namespace QuillfernLib::Animations
