#pragma once
// The loading overlay that covers the screen while navigation swaps pages behind it.

#include <functional>

#include "engine/core/Component.h"

namespace QuillfernLib::Loading {

class LoadingPageSplashScreenBase : public engine::Component {
  public:
    virtual void Init() = 0;
    // Run once per activation, in the first frame after the overlay has been drawn on screen.
    virtual void SetOnRenderFirstly(std::function<void()> callback) = 0;
};

}  // namespace QuillfernLib::Loading
