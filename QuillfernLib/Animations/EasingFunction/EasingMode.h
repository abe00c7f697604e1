#pragma once

namespace QuillfernLib::Animations {

// How an ease applies its shape function: as is, mirrored, or in two halves.
enum class EasingMode : int {
    EaseIn = 0,
    EaseOut = 1,
    EaseInOut = 2,
    EaseOutIn = 3,
};

}  // namespace QuillfernLib::Animations
