/*
 * Works out scale factors from the ratios between the sides of two sizes. The child's and the
 * layout's sides are divisors, so they must not be zero.
 */
#include "QuillfernLib/Layout/Stretch.h"

#include <algorithm>

#include "engine/platform/Screen.h"

namespace QuillfernLib::Layout {

engine::Vector2 Stretch::ScreenSize() {
    static const engine::Vector2 size(static_cast<float>(engine::Screen::width()),
                                      static_cast<float>(engine::Screen::height()));
    return size;
}

float Stretch::FindScaleCoefficientUniform(const engine::Vector2& parent, const engine::Vector2& child) {
    return std::min(parent.y / child.y, parent.x / child.x);
}

float Stretch::FindScaleCoefficientUniformToFill(const engine::Vector2& parent,
                                                 const engine::Vector2& child) {
    // For a parent of 1000 x 600 and a child of 500 x 400 the ratios are 1.5 and 2: at 2 the width
    // is covered and the height runs over to 800.
    return std::max(parent.y / child.y, parent.x / child.x);
}

float Stretch::FindLayoutScaleCoefficient(const engine::Vector2& layout) {
    // This is the size kept from the first call, so a later resize does not change the result.
    const engine::Vector2 screen = ScreenSize();
    return std::min(screen.y / layout.y, screen.x / layout.x);
}

}  // namespace QuillfernLib::Layout
