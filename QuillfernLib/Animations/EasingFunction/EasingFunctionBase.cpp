/*
 * Turns linear progress into eased progress: the stored mode selects a mode function, which calls
 * back into the derived class's shape as often as it needs.
 */
#include "QuillfernLib/Animations/EasingFunction/EasingFunctionBase.h"

namespace QuillfernLib::Animations {

const std::map<Animations::EasingMode, EasingFunctionBase::ModeFunction>& EasingFunctionBase::ModesMap() {
    // Built on first use, so eases created during static initialisation elsewhere still find it.
    static const std::map<Animations::EasingMode, ModeFunction> modes{
        {Animations::EasingMode::EaseIn, &EasingModes::EaseIn},
        {Animations::EasingMode::EaseOut, &EasingModes::EaseOut},
        {Animations::EasingMode::EaseInOut, &EasingModes::EaseInOut},
        {Animations::EasingMode::EaseOutIn, &EasingModes::EaseOutIn},
    };
    return modes;
}

float EasingFunctionBase::FunctionAndMode(float timeProgress) const {
    const auto& modes = ModesMap();
    const auto found = modes.find(_easingMode);
    const ModeFunction mode = found != modes.end() ? found->second : &EasingModes::EaseIn;
    // ShapeFunction only points at this temporary lambda, which lives until the full expression
    // ends and so outlasts the synchronous call.
    return mode(timeProgress, [this](float t) { return Function(t); });
}

}  // namespace QuillfernLib::Animations
