#pragma once
// Colours: linear RGBA floats 0..1 (a plain Vector4, so value animations can drive them) and the
// 8-bit form pixels are stored in.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

using Color = Vector4;

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    static Color32 From(const Color& c) {
        auto q = [](float v) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    friend bool operator==(const Color32&, const Color32&) = default;
};

namespace Colors {
inline const Color White{1.0f, 1.0f, 1.0f, 1.0f};
inline const Color Black{0.0f, 0.0f, 0.0f, 1.0f};
inline const Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
inline const Color Red{1.0f, 0.0f, 0.0f, 1.0f};
inline const Color Green{0.0f, 1.0f, 0.0f, 1.0f};
inline const Color Blue{0.0f, 0.0f, 1.0f, 1.0f};
}  // namespace Colors

}  // namespace engine
