/*
 * Interpolates between two rotations at constant angular speed, switching to a normalised linear
 * blend when they nearly coincide.
 */
#include "QuillfernLib/Animations/QuaternionAnimation.h"

#include <cmath>

namespace QuillfernLib::Animations {

engine::Quaternion QuaternionAnimation::ValueAt(float t) const {
    // Shortest arc, with the weights left free so that t beyond 0..1 keeps turning.
    engine::Quaternion to = To;
    float cosTheta = glm::dot(From, to);
    // q and -q are the same rotation, so a negative dot product means the negated target is
    // reached by the shorter way.
    if (cosTheta < 0.0f) {
        to = -to;
        cosTheta = -cosTheta;
    }
    // Here sinTheta would be close to zero, and the divisions below would lose precision or fail.
    if (cosTheta > 0.9995f) {
        return glm::normalize(engine::Quaternion(From.w + (to.w - From.w) * t, From.x + (to.x - From.x) * t,
                                                 From.y + (to.y - From.y) * t, From.z + (to.z - From.z) * t));
    }
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    const float a = std::sin((1.0f - t) * theta) / sinTheta;
    const float b = std::sin(t * theta) / sinTheta;
    return glm::normalize(From * a + to * b);
}

}  // namespace QuillfernLib::Animations
