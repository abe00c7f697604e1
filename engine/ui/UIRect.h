#pragma once
// Common base of widgets and panels: something with an alpha that multiplies into everything drawn
// below it, and four world corners.

#include <array>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class UIRect : public Component {
  public:
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
    // Alpha times the final alpha of the parent rect: a faded panel or widget fades everything below.
    float FinalAlpha() const;
    // The nearest widget or panel above: for a widget, a panel on its own object, else the first
    // object up the hierarchy with a widget (preferred) or a panel.
    UIRect* ParentRect() const;

    // Bottom-left, top-left, top-right, bottom-right, in world space.
    virtual std::array<Vector3, 4> WorldCorners() const = 0;
};

}  // namespace engine
