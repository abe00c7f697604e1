#pragma once

#include "QuillfernLib/Animations/EasingFunction/EasingFunctionBase.h"

namespace QuillfernLib::Animations {

// f(t) = t^Power. With the default Power of 0 every progress, 0 included, maps to 1.
class PowerEase : public EasingFunctionBase {
  public:
    PowerEase() = default;
    explicit PowerEase(Animations::EasingMode mode, float power = 0.0f)
        : EasingFunctionBase(mode), _power(power) {}

    float Power() const { return _power; }
    void SetPower(float power) { _power = power; }

  protected:
    float Function(float timeProgress) const override;

  private:
    float _power = 0.0f;
};

}  // namespace QuillfernLib::Animations
