#pragma once
// Vector maths for the engine: thin names over GLM, in the engine's own vocabulary.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// Euler angles are in degrees and applied Z, then X, then Y (the order the scenes are authored in).
Quaternion QuaternionFromEuler(const Vector3& degrees);
Vector3 EulerFromQuaternion(const Quaternion& q);
inline Quaternion QuaternionIdentity() {
    return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

// Rotation of `angleDegrees` about the z axis, the only rotation the 2D pages use.
inline Quaternion QuaternionFromZ(float angleDegrees) {
    return QuaternionFromEuler({0.0f, 0.0f, angleDegrees});
}

float Lerp(float a, float b, float t);
float Clamp01(float v);
bool Approximately(float a, float b);

}  // namespace engine
