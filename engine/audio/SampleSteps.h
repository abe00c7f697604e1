#pragma once
// Playback data of sound from files: 16-bit steps of a power-of-two size (2^-15 for sound within
// -1..1, so that 16-bit files keep every bit).

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

inline constexpr float kSixteenBitStep = 1.0f / 32768.0f;

inline std::int16_t ToSixteenBitSteps(float value, float step) {
    return static_cast<std::int16_t>(std::clamp(std::lround(value / step), -32768L, 32767L));
}

}  // namespace engine
