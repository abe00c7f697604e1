#pragma once

#include "QuillfernLib/Animations/ValueAnimation.h"
#include "engine/math/Math.h"

namespace QuillfernLib::Animations {

// Spherical interpolation, not clamped: eased progress outside 0..1 extrapolates the rotation.
class QuaternionAnimation : public ValueAnimation<engine::Quaternion, QuaternionAnimation> {
  public:
    QuaternionAnimation() {
        From = engine::QuaternionIdentity();
        To = engine::QuaternionIdentity();
    }
    void Prepare() {}
    engine::Quaternion ValueAt(float eased) const;
};

}  // namespace QuillfernLib::Animations
