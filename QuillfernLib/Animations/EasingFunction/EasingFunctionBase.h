#pragma once
// Base of every ease: a shape function f and the mode that decides how f maps an animation's linear
// progress to its eased progress.

#include <map>

#include "QuillfernLib/Animations/EasingFunction/EasingMode.h"
#include "QuillfernLib/Animations/EasingFunction/EasingModes.h"

namespace QuillfernLib::Animations {

class EasingFunctionBase {
  public:
    using ModeFunction = float (*)(float timeProgress, ShapeFunction function);

    virtual ~EasingFunctionBase() = default;

    Animations::EasingMode EasingMode() const { return _easingMode; }
    void SetEasingMode(Animations::EasingMode mode) { _easingMode = mode; }

    // The mode functions of EasingModes, one per mode.
    static const std::map<Animations::EasingMode, ModeFunction>& ModesMap();

    // The eased progress for progress p, neither p nor the result clamped. A mode value outside the
    // enumeration (only reachable by a cast) is applied as EaseIn.
    float FunctionAndMode(float timeProgress) const;

  protected:
    EasingFunctionBase() = default;
    explicit EasingFunctionBase(Animations::EasingMode mode) : _easingMode(mode) {}
    EasingFunctionBase(const EasingFunctionBase&) = default;
    EasingFunctionBase& operator=(const EasingFunctionBase&) = default;

    // The shape function f, computed in 32-bit floats.
    virtual float Function(float timeProgress) const = 0;

  private:
    Animations::EasingMode _easingMode = Animations::EasingMode::EaseIn;
};

}  // namespace QuillfernLib::Animations
