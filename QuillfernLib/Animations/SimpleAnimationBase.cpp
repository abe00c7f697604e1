/*
 * Keeps the clock shared by the animations, in seconds, and passes ticks on to the derived class.
 */
#include "QuillfernLib/Animations/SimpleAnimationBase.h"

#include "QuillfernLib/Animations/EasingFunction/Linear.h"

namespace QuillfernLib::Animations {

namespace {
float Seconds(std::chrono::milliseconds d) {
    return static_cast<float>(d.count()) / 1000.0f;
}
}  // namespace

SimpleAnimationBase::SimpleAnimationBase() : _easingFunction(std::make_shared<Linear>()) {}

void SimpleAnimationBase::InitAnimation() {
    _durationSec = Seconds(Duration);
    _timeStateSec = Seconds(BeginTime);
}

void SimpleAnimationBase::OnTick(float timeDelta) {
    _timeStateSec += timeDelta;
    // A BeginTime of -500 ms starts the clock at -0.5 s, so nothing is reported until it reaches
    // 0.
    if (_timeStateSec < 0.0f) return;
    if (HasSubscribers()) InternalTick();
}

}  // namespace QuillfernLib::Animations
