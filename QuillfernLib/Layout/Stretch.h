#pragma once
// Fit and fill factors between two sizes. (The widget toolkit's stretch component is UIStretch.)

#include "engine/math/Math.h"

namespace QuillfernLib::Layout {

class Stretch {
  public:
    Stretch() = delete;

    // The screen's width and height in pixels, taken the first time this is asked; kept after that.
    static engine::Vector2 ScreenSize();

    // The largest factor that fits `child` inside `parent`.
    static float FindScaleCoefficientUniform(const engine::Vector2& parent, const engine::Vector2& child);
    // The smallest factor with which `child` covers `parent`.
    static float FindScaleCoefficientUniformToFill(const engine::Vector2& parent,
                                                   const engine::Vector2& child);
    // The factor that fits `layout` inside the screen.
    static float FindLayoutScaleCoefficient(const engine::Vector2& layout);
};

}  // namespace QuillfernLib::Layout
