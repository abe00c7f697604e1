#pragma once
// A value that runs from From to To over Duration, shaped by an easing function, reported through a
// Tick event. The animation knows nothing of what it animates: subscribers apply the value.

#include <chrono>
#include <memory>

#include "QuillfernLib/Animations/EasingFunction/EasingFunctionBase.h"

namespace QuillfernLib::Animations {

class SimpleAnimationBase {
  public:
    SimpleAnimationBase();
    virtual ~SimpleAnimationBase() = default;
    SimpleAnimationBase(const SimpleAnimationBase&) = delete;
    SimpleAnimationBase& operator=(const SimpleAnimationBase&) = delete;

    // After reaching To, play once more back to From.
    bool AutoReverse = false;
    // With AutoReverse: keep reversing for ever.
    bool RepeatForever = false;
    // Negative: delays the start by its magnitude; positive: starts part-way.
    std::chrono::milliseconds BeginTime{0};
    std::chrono::milliseconds Duration{0};
    bool IsEnabled = false;

    const std::shared_ptr<EasingFunctionBase>& EasingFunction() const { return _easingFunction; }
    void SetEasingFunction(std::shared_ptr<EasingFunctionBase> ease) { _easingFunction = std::move(ease); }

    virtual void InitAnimation();
    // Advances the clock; reports a value only when somebody listens (an animation nobody listens to
    // never reaches its end).
    void OnTick(float timeDelta);

  protected:
    virtual bool HasSubscribers() const = 0;
    virtual void InternalTick() = 0;

    float _durationSec = 0.0f;
    float _timeStateSec = 0.0f;

  private:
    std::shared_ptr<EasingFunctionBase> _easingFunction;
};

}  // namespace QuillfernLib::Animations
