#pragma once
// The shared shape of the five value animations; each one only says how to interpolate.

#include <utility>

#include "QuillfernLib/Animations/SimpleAnimationBase.h"
#include "engine/core/Event.h"

namespace QuillfernLib::Animations {

template <class T, class Derived>
class ValueAnimation : public SimpleAnimationBase {
  public:
    T From{};
    T To{};
    engine::Event<ValueAnimation, T> Tick;

    void InitAnimation() override {
        SimpleAnimationBase::InitAnimation();
        IsEnabled = true;
        static_cast<Derived*>(this)->Prepare();
        if (_durationSec < _timeStateSec) IsEnabled = false;
    }

  protected:
    bool HasSubscribers() const override { return !Tick.Empty(); }

    void InternalTick() override {
        T value;
        if (_timeStateSec >= _durationSec) {
            value = To;  // the end of every run is exactly To, taken before any swap
            if (AutoReverse) {
                std::swap(From, To);
                InitAnimation();
                if (!RepeatForever) AutoReverse = false;
            } else {
                IsEnabled = false;
                _timeStateSec = 0.0f;
            }
        } else {
            const float progress = _timeStateSec / _durationSec;
            value = static_cast<const Derived*>(this)->ValueAt(EasingFunction()->FunctionAndMode(progress));
        }
        Tick.Invoke(value);
    }
};

}  // namespace QuillfernLib::Animations
